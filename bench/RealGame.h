// The game on its real data with its store in memory, for the benchmarks that play it.
#pragma once

#include <memory>

#include "engine/audio/NullAudioOutput.h"
#include "engine/base/Log.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/hub/FrameworkTypes.h"
#include "game/GameTypes.h"

namespace bench {

/// Everything before the start-up scene: the types registered, the source tree's data folder
/// as the assets' source and its scenes known, and, as in a headless run, a sound output that
/// nobody hears, music made ahead as headless runs make it. The log stays off stderr.
struct RealGame {
    RealGame() {
        engine::Log::SetEchoToStderr(false);
        engine.Audio().SetOutput(
            std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Record::Nothing));
        engine.Audio().Tracks().SetMode(engine::TrackBuilding::AheadOrWait);
        VX::RegisterFrameworkTypes(types);
        Game::RegisterGameTypes(types);
        auto source = std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, types);
        loader = source.get();
        engine.Assets().SetSource(std::move(source));
        loader->RegisterScenes(engine.Scenes(), engine.Assets());
    }

    /// Loads the start-up scene; preferences set before it are what the game starts from.
    void Start() { engine.Scenes().LoadScene("EmptyScene"); }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0 / 60.0);
        }
    }

    engine::TypeRegistry types;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::DataLoader* loader = nullptr;
};

}  // namespace bench
