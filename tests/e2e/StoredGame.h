// The real game on the real data in-process, saving into an SQLite store (on whatever file
// system is the default while it opens), with a simple player: it taps the floor now and
// then and presses every upgrade button it can once a second. The store's saving runs on
// the engine's clock, so a second of play is a second of the checkpoint schedule.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "engine/runtime/Engine.h"

namespace e2e {

class StoredGame {
  public:
    /// Opens the store at `path` (throws PreferenceStoreError as the store does) and loads
    /// the start-up scene; the frames are played by PlayFrame().
    explicit StoredGame(const std::filesystem::path& path);

    /// One frame of 1/60 s, the player's presses included.
    void PlayFrame();
    int Frame() const { return frame; }

    engine::Engine& Engine() { return engine; }
    engine::PreferenceStore& Store() { return engine.Preferences(); }

  private:
    void Press(const char* name);

    engine::TypeRegistry types;
    engine::Engine engine;
    int frame = 0;
};

}  // namespace e2e
