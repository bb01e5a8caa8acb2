// Boots a headless engine on an in-memory store with the framework tests' own data folder,
// so framework tests run the hub and its managers as a game does.
#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/TestFloor.h"
#include "framework/hub/FrameworkTypes.h"

class FrameworkFixture : public ::testing::Test {
  protected:
    /// A fixture may register more types before the first scene loads.
    explicit FrameworkFixture(
        const std::filesystem::path& dataFolder = DANCECLUB_FRAMEWORK_TEST_DATA_DIR) {
        // Errors that tests provoke on purpose would only clutter the output.
        engine::Log::SetEchoToStderr(false);
        VX::RegisterFrameworkTypes(types);
        // The club of the framework tests' data stands on this level root.
        types.RegisterComponent<TestFloor>("TestFloor");
        auto loader = std::make_unique<engine::DataLoader>(dataFolder, types);
        data = loader.get();
        engine.Assets().SetSource(std::move(loader));
        data->RegisterScenes(engine.Scenes(), engine.Assets());
    }

    ~FrameworkFixture() override { engine::Log::SetEchoToStderr(true); }

    /// Starts the game the way the program does, from the start-up scene.
    void Boot(int frames = 10) {
        engine.Scenes().LoadScene("EmptyScene");
        Steps(frames);
    }

    /// Frames of 1/60 s covering `seconds` of real time.
    void Seconds(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0 / 60.0);
        }
    }

    engine::PreferenceStore& Store() { return engine.Preferences(); }

    /// The club as one bare root object, for tests that stand in their own level root or count
    /// pooled copies.
    void UseEmptyClub() {
        engine.Scenes().Register("Club", "scenes/Levels/Club.json", [](engine::Scene& scene) {
            scene.AddRoot(std::make_unique<engine::SceneObject>("Level"));
        });
    }

    engine::TypeRegistry types;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::DataLoader* data = nullptr;
    engine::LogCapture log;
};
