// Analytics progression events from the level events, and remote values that
// answer with their defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/services/RemoteConfigGetter.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/services/SDKManager.h"
#include "framework/services/ScriptableVariable.h"

namespace {

using testing::ElementsAre;
using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;

// Drives a booted framework through level events and compares the analytics engine's record with
// exact lists, so a missing, extra or reordered event fails. The remote value tests rely on
// lookups handing back the default they are given, which leaves a variable at its own value after
// a refresh. Boot comes first wherever managers or the level flow are used.
class ServicesTest : public FrameworkFixture {
  protected:
    std::vector<std::string> Sent() {
        std::vector<std::string> names;
        for (const auto& event : engine.Analytics().Sent()) {
            names.push_back(std::string(engine::EnumName(event.status)) + " " + event.name);
        }
        return names;
    }
};

// Start and fail add one to the stored counter, while complete uses it as it stands. From 0 that
// gives Level1, Level1 and Level0; the counter then becomes 1, so the next start names Level2.
TEST_F(ServicesTest, ProgressionEventsNameTheStoredLevel) {
    Boot();
    EventRunner::LevelStart(engine);
    EventRunner::LevelFail(engine);
    // The completion is reported before the level flow advances the counter.
    EventRunner::LevelSuccess(engine);
    EXPECT_EQ(Store().GetInt("Level"), 1);
    EventRunner::LevelStart(engine);
    EXPECT_THAT(Sent(),
                ElementsAre("start Level1", "fail Level1", "complete Level0", "start Level2"));
}

TEST_F(ServicesTest, ASecondInitializeRegistersNothingMore) {
    Boot();
    // Were the listeners registered twice, the single start below would be recorded twice.
    MainManager::Instance(engine).SdkManager().Initialize();
    EventRunner::LevelStart(engine);
    EXPECT_THAT(Sent(), ElementsAre("start Level1"));
}

// The scalar defaults differ from 0 and false, so an answer of a plain zero value would not pass.
TEST_F(ServicesTest, RemoteLookupsAnswerWithTheirDefaults) {
    const VX::Utility::RemoteConfigManager remote;
    EXPECT_EQ(remote.GetIntConfig("anything", 7), 7);
    EXPECT_EQ(remote.GetFloatConfig("anything", 2.5f), 2.5f);
    EXPECT_TRUE(remote.GetBoolConfig("anything", true));
    EXPECT_THAT(remote.GetIntArrayConfig("anything", {1, 2}), ElementsAre(1, 2));
    EXPECT_THAT(remote.GetFloatArrayConfig("anything", {0.5f}), ElementsAre(0.5f));
}

TEST_F(ServicesTest, AGetterRefreshesItsVariablesNowAndAtEveryLevelLoad) {
    Boot();
    BoolVariable flag;
    flag.BindTo(engine);
    flag.name = "flag";
    flag.value = true;
    FloatVariable speed;
    speed.BindTo(engine);
    speed.name = "speed";
    speed.value = 1.5f;
    IntVariable lives;
    lives.BindTo(engine);
    lives.name = "lives";
    lives.value = 3;

    // The holder goes into the manager scene because the getter is used again after the level
    // reload.
    engine::SceneObject& holder = engine.Scenes()
                                      .GetScene("ManagerScene")
                                      ->AddRoot(std::make_unique<engine::SceneObject>("Remote"));
    auto& getter = holder.AddComponent<RemoteConfigGetter>();
    getter.variables = {&flag, &speed, &lives};
    getter.Initialize();
    const auto listeners = MainManager::Instance(engine).EventManager().GetCallbacks(
        VX::Managers::Events::EventTypes::LevelLoaded);
    // Callbacks compare by object and method, so a freshly made one finds the registered one.
    EXPECT_THAT(listeners, testing::Contains(VX::Managers::Events::SimpleCallback(
                               &getter, &RemoteConfigGetter::OnLevelLoaded)));
    EventRunner::LevelRestart(engine);
    Steps(80);
    EXPECT_TRUE(flag.value);
    EXPECT_EQ(speed.value, 1.5f);
    EXPECT_EQ(lives.value, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Called directly rather than through an event, so the exception for the null entry reaches
    // the test.
    getter.variables = {&flag, nullptr};
    EXPECT_THROW(getter.GetVariablesFromRemote(), VX::NullReferenceError);
}

}  // namespace
