// The parts of one engine that scene objects reach through their scene: the engine
// fills the set once and every scene it builds points at it, so no part of the
// engine below the runtime needs the engine object or a global to find them.
#pragma once

#include <cstdint>

namespace engine {

class Analytics;
class AssetStore;
class AudioSystem;
class Clock;
class Engine;
class EngineLocals;
class Haptics;
class Keyboard;
class PreferenceStore;
class Random;
class RoutineRunner;
class SceneManager;
class TimerRunner;
class TweenRunner;
class UpdateList;
class UserInterface;

struct Services {
    /// The engine itself, for the framework and the game; the engine's own modules never
    /// include it and use the parts below.
    Engine& engine;
    /// Distinct for every engine made in this process, so caches can tell engines apart.
    std::uint64_t serial;
    Clock& clock;
    SceneManager& scenes;
    /// The live components that get the frame's start, update and after-update calls.
    UpdateList& updates;
    RoutineRunner& routines;
    TimerRunner& timers;
    TweenRunner& tweens;
    AudioSystem& audio;
    UserInterface& ui;
    AssetStore& assets;
    /// The shared generator behind every random draw.
    Random& random;
    PreferenceStore& preferences;
    engine::Haptics& haptics;
    engine::Analytics& analytics;
    engine::Keyboard& keyboard;
    /// The engine's singletons, one of each type (the text cache, the triangle scratch, ...).
    EngineLocals& locals;
};

}  // namespace engine
