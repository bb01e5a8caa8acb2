// The engine: owns the clock, the scenes, the routines, the tweens, the audio, the
// haptics and the preference store, and steps one frame in a fixed order (see Step).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/core/EngineLocals.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/core/Template.h"
#include "engine/core/UpdateList.h"
#include "engine/data/AssetStore.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Keyboard.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/TimerRunner.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UserInterface.h"

namespace engine {

class PreferenceStore;

class Engine {
  public:
    explicit Engine(std::unique_ptr<PreferenceStore> preferences);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Distinct for every engine made in this process, so caches can tell engines apart.
    std::uint64_t Serial() const { return serial; }
    /// This engine's singletons: what the framework and the game keep per engine.
    EngineLocals& Locals() { return locals; }
    Clock& GetClock() { return clock; }
    /// Calendar seconds since the epoch; a run can fix its start (--now).
    engine::WallClock& GetWallClock() { return wallClock; }
    /// Data assets live as long as the engine, longer than every scene.
    AssetStore& Assets() { return assets; }
    SceneManager& Scenes() { return scenes; }
    /// What the scenes this engine builds hand to their objects.
    engine::Services& Services() { return services; }
    /// The engine stands for its parts wherever a module below the runtime asks for them
    /// (Camera::Main, a renderer), so callers above need not spell out Services().
    operator engine::Services&() { return services; }
    RoutineRunner& Routines() { return routines; }
    /// Timers, intervals and every-frame streams; they fire right after the routines resume.
    TimerRunner& Timers() { return timers; }
    /// Value animations; they advance right after the timers fire.
    TweenRunner& Tweens() { return tweens; }
    /// The mixer of every audio source; it mixes the frame's real time right after the tweens.
    AudioSystem& Audio() { return audio; }
    /// The phone's haptic pulses.
    engine::Haptics& Haptics() { return haptics; }
    /// The shared generator behind every random draw; --seed seeds it.
    Random& GetRandom() { return random; }
    engine::Analytics& Analytics() { return analytics; }
    PreferenceStore& Preferences() { return *preferences; }
    /// The screen, the pointer and the UI queries.
    UserInterface& Ui() { return ui; }
    engine::Keyboard& Keyboard() { return keyboard; }
    /// Draws every frame from now on, as the frame's last step; null draws nothing.
    void SetRenderer(std::unique_ptr<engine::Renderer> newRenderer) {
        renderer = std::move(newRenderer);
    }
    engine::Renderer* GetRenderer() const { return renderer.get(); }

    /// One frame: clock; pointer dispatch; start; update; routines; timers; tweens; audio (the
    /// frame's real time, so it sees the values tweens and updates set); after-update; scene
    /// loads; deferred destroys; preference write; the renderer, when one is set.
    void Step(double realDelta);

    /// Runs OnQuit on every component, unloads every scene (which stops every sound), kills
    /// every tween without completing it, then writes the preference store. Later calls do
    /// nothing.
    void Quit();
    bool HasQuit() const { return quitDone; }
    /// Asks the runner to quit after the current frame (scripts, signals, the window).
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    int VSyncCount() const { return vSyncCount; }
    void SetVSyncCount(int count) { vSyncCount = count; }

    /// A copy of the template under `parent`, or a root of the active scene when null.
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr) {
        return scenes.Instantiate(source, parent);
    }
    /// Refs to the object read as empty at once; it is torn down at the end of the frame.
    void Destroy(SceneObject& object) { scenes.Destroy(object); }
    /// Tears the object down now.
    void DestroyNow(SceneObject& object) { scenes.DestroyNow(object); }

    /// The first enabled T on an active object, scenes in load order, hierarchy order inside.
    template <class T>
    T* FindFirstActive() {
        return scenes.FindFirstActive<T>();
    }
    /// Every T in the loaded scenes, in the same order; with `includeInactive`, also disabled ones
    /// and those on inactive objects.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive) {
        return scenes.FindAll<T>(includeInactive);
    }
    /// The first object named `name` in the loaded scenes, in the same order, inactive ones
    /// included; null when there is none.
    SceneObject* FindObjectNamed(std::string_view name) { return scenes.FindObjectNamed(name); }

  private:
    // First, so that it outlives every part that may reach it while being torn down.
    EngineLocals locals;
    Clock clock;
    engine::WallClock wallClock{clock};
    AssetStore assets{&services};
    // Before the scenes, so that it outlives every source they hold.
    AudioSystem audio;
    SceneManager scenes{services};
    RoutineRunner routines{clock};
    TimerRunner timers{clock};
    Random random;
    UserInterface ui{scenes};
    engine::Keyboard keyboard;
    engine::Analytics analytics;
    engine::Haptics haptics{clock};
    TweenRunner tweens{random};
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<engine::Renderer> renderer;
    UpdateList updates;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool quitRequested = false;
    bool quitDone = false;
    std::uint64_t serial;
    // Last: it only names the parts above, which the scenes reach once they exist.
    engine::Services services{*this,        serial,  clock,     scenes,   updates, routines,
                              timers,       tweens,  audio,     ui,       assets,  random,
                              *preferences, haptics, analytics, keyboard, locals};
};

}  // namespace engine
