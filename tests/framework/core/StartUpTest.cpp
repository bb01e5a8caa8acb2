// Start-up through the start-up scene and the hub's initialization.
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/SettingsManager.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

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
    EXPECT_EQ(LoadedNames(engine), std::vector<std::string>{"ManagerScene"});
    EXPECT_EQ(engine.TargetFrameRate(), 60);
    EXPECT_EQ(engine.VSyncCount(), 0);
    // The level-loader scene is requested exactly once: one full initialization ran.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LevelLoaderScene"));
}

TEST_F(StartUpTest, ManagerSceneAlreadyLoadedIsKeptAndNotLoadedAgain) {
    engine.Scenes().LoadScene("EmptyScene");
    engine.Scenes().LoadScene("ManagerScene", engine::LoadSceneMode::Additive);
    Steps(10);
    EXPECT_EQ(LoadedNames(engine), std::vector<std::string>{"ManagerScene"});
    EXPECT_EQ(engine.FindAll<MainManager>(true).size(), 1u);
}

TEST_F(StartUpTest, SecondInitializeStopsAtTheRegistryAndKeepsTheBus) {
    Boot();
    MainManager& hub = MainManager::Instance();
    VX::Managers::Events::EventManager* busBefore = &hub.EventManager();
    int raised = 0;
    struct Listener {
        int* count;
        void OnEvent(VX::Managers::Events::EventArgs*) { ++*count; }
    } listener{&raised};
    hub.EventManager().Register(EventTypes::BoughtItem,
                                VX::Managers::Events::SimpleCallback(&listener, &Listener::OnEvent),
                                false);

    EXPECT_THROW(hub.Initialize(), std::invalid_argument);
    EXPECT_EQ(&hub.EventManager(), busBefore);
    hub.EventManager().InvokeEvent(EventTypes::BoughtItem, nullptr);
    EXPECT_EQ(raised, 1);
}

TEST_F(StartUpTest, StartUpRaisesTheStoredVibrationStateOnce) {
    Store().SetInt("VibrationState", 0);
    Boot();
    const auto& settings = MainManager::Instance().SettingsManager();
    EXPECT_FALSE(settings.VibOn());
    EXPECT_TRUE(settings.SoundFx());
    EXPECT_TRUE(settings.Music());
}

}  // namespace
