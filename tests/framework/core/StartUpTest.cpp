// Start-up through the start-up scene and the hub's initialization.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/FrameworkFixture.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "tests/support/ScratchFolder.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// Boots the engine from its start-up scene and checks which scenes remain, that one hub exists,
// and how the start-up behaves when it is repeated or when a manager reference is missing. The
// names come back in the engine's own order of loaded scenes, so comparisons cover order as well
// as presence. Most tests use the shared data folder; the last runs on an edited copy, which must
// be complete before the fixture's engine is given its path.
std::vector<std::string> LoadedNames(engine::Engine& engine) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < engine.Scenes().LoadedCount(); ++i) {
        names.push_back(engine.Scenes().GetLoaded(i).GetName());
    }
    return names;
}

class StartUpTest : public FrameworkFixture {};

TEST_F(StartUpTest, EmptySceneBringsUpTheManagerSceneAndLeaves) {
    Boot();
    EXPECT_EQ(LoadedNames(engine),
              (std::vector<std::string>{"ManagerScene", "LevelLoaderScene", "Club"}));
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_EQ(engine.VSyncCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // One full initialization ran: the level-loader scene came once and woke the catalogue once.
    std::size_t catalogueWakes = 0;
    // Scene names alone would not reveal a level-loader scene that was loaded twice and replaced;
    // the number of these log lines does.
    for (const auto& line : log.Lines()) {
        catalogueWakes += line.text == "Create level List" ? 1 : 0;
    }
    EXPECT_EQ(catalogueWakes, 1u);
}

TEST_F(StartUpTest, ManagerSceneAlreadyLoadedIsKeptAndNotLoadedAgain) {
    engine.Scenes().LoadScene("EmptyScene");
    // Requested before any frame is stepped, so the start-up scene's own work meets a manager
    // scene that is already there or on its way.
    engine.Scenes().LoadScene("ManagerScene", engine::LoadSceneMode::Additive);
    Steps(10);
    EXPECT_EQ(LoadedNames(engine),
              (std::vector<std::string>{"ManagerScene", "LevelLoaderScene", "Club"}));
    EXPECT_EQ(engine.FindAll<MainManager>(true).size(), 1u);
}

TEST_F(StartUpTest, SecondInitializeStopsAtTheRegistryAndKeepsTheBus) {
    Boot();
    MainManager& hub = MainManager::Instance(engine);
    VX::Managers::Events::EventManager* busBefore = &hub.EventManager();
    int raised = 0;
    struct Listener {
        int* count;
        void OnEvent(VX::Managers::Events::EventArgs*) { ++*count; }
    } listener{&raised};
    // The listener goes onto the bus before the second initialization. The raise afterwards
    // reaches it only if that attempt left both the bus and its list of callbacks in place.
    hub.EventManager().Register(EventTypes::BoughtItem,
                                VX::Managers::Events::SimpleCallback(&listener, &Listener::OnEvent),
                                false);

    EXPECT_THROW(hub.Initialize(), std::invalid_argument);
    EXPECT_EQ(&hub.EventManager(), busBefore);
    hub.EventManager().InvokeEvent(EventTypes::BoughtItem, nullptr);
    // Exactly one call: the failed attempt neither dropped the callback nor listed it twice.
    EXPECT_EQ(raised, 1);
}

TEST_F(StartUpTest, StartUpRaisesTheStoredVibrationStateOnce) {
    // Only the vibration key is stored, and before Boot so that start-up reads it. The other two
    // switches have no key and must come out as on.
    Store().SetInt("VibrationState", 0);
    Boot();
    const auto& settings = MainManager::Instance(engine).SettingsManager();
    EXPECT_FALSE(settings.VibOn());
    EXPECT_TRUE(settings.SoundFx());
    EXPECT_TRUE(settings.Music());
}

/// The framework tests' data folder, copied, with one of the hub's references left out.
/// Holds the scratch folder so that it is made before the fixture's engine reads from it.
struct HubScratch {
    test_support::ScratchFolder scratch{"hub-test"};
};

// Bases are built in the order listed and destroyed in reverse, so the folder exists before the
// fixture starts and is still there while the engine shuts down. Swapping the two would hand the
// fixture a folder not yet constructed.
class HubWithoutPoolsTest : private HubScratch, public FrameworkFixture {
  protected:
    HubWithoutPoolsTest() : FrameworkFixture(CopyWithoutPools(scratch)) {}

    // Static because it runs while the arguments of the fixture's constructor are evaluated, when
    // that base does not exist yet. It uses nothing but the folder passed in.
    static std::filesystem::path CopyWithoutPools(const test_support::ScratchFolder& folder) {
        const std::filesystem::path data = folder / "data";
        std::filesystem::copy(DANCECLUB_FRAMEWORK_TEST_DATA_DIR, data,
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path scene = data / "scenes" / "ManagerScene.json";
        std::ifstream in(scene);
        nlohmann::json json = nlohmann::json::parse(in);
        for (nlohmann::json& object : json["objects"]) {
            if (object["name"] == "MainManager") {
                // Relies on the hub being the first component of the object named MainManager.
                // With another layout the reference would survive and the test would miss its
                // expected error.
                object["components"][0].erase("poolingManager");
            }
        }
        // Opening the file for writing empties it, so the whole document must have been parsed by
        // now. The temporary stream is flushed and closed at the end of this statement, before the
        // engine can read the file.
        std::ofstream(scene) << json.dump(2);
        return data;
    }
};

TEST_F(HubWithoutPoolsTest, AMissingManagerEndsTheStartUpAtItsStep) {
    // The missing reference ends up as a logged error and does not escape from Boot, so the test
    // can go on to look at how far the start-up came.
    Boot();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "poolingManager is not set"));
    // The steps after the pools never ran: no level-loader scene was asked for.
    EXPECT_EQ(engine.Scenes().GetScene("LevelLoaderScene"), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Create level List"));
    // The steps before it did: the money is registered on the bus.
    EXPECT_NO_THROW(VX::Managers::Events::EventRunner::EarnCurrency(engine, 0, 1.0f, false));
    // The earned 1.0 in the store proves that a listener handled the event; a raise that nobody
    // heard would not throw either.
    EXPECT_EQ(Store().GetFloat("Currency0"), 1.0f);
}

}  // namespace
