// The start-up both platforms share: the real data checked and started into the start-up
// scene, and the data folders it refuses before any engine exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Boot.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Takes the boot through its two steps in order: CheckData reads a data folder with no engine in
// being, then Start loads the start-up scene into an engine the caller has made. The first test
// also steps one frame of 1/60 s, so the scene has to run and not just load. The second shows that
// a refused check leaves Start nothing to work with.
TEST(BootTest, TheRealDataStartsInTheStartUpScene) {
    danceclub::Boot boot;
    boot.CheckData(DANCECLUB_SOURCE_DATA_DIR);
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    boot.Start(engine);
    ASSERT_NE(engine.Scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->GetName(), danceclub::kStartupScene);
    engine.Step(1.0 / 60.0);
    engine.Quit();
}

TEST(BootTest, AFolderWithoutTheStartUpSceneIsRefusedNamingIt) {
    const test_support::ScratchFolder scratch("boot-test");
    const std::filesystem::path data = scratch / "data";
    std::filesystem::copy(DANCECLUB_SOURCE_DATA_DIR, data,
                          std::filesystem::copy_options::recursive);
    // The rest of the copied folder stays whole, so the refusal can come from nothing but the
    // missing scene.
    std::filesystem::remove(data / "scenes" / (std::string(danceclub::kStartupScene) + ".json"));
    danceclub::Boot boot;
    try {
        boot.CheckData(data);
        ADD_FAILURE() << "a folder without the start-up scene was accepted";
    } catch (const engine::DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  data.string() + ": no start-up scene " + danceclub::kStartupScene);
    }
    // The same boot object is used again: its failed check must not count as one.
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_THROW(boot.Start(engine), std::logic_error) << "nothing was checked to start";
}

}  // namespace
