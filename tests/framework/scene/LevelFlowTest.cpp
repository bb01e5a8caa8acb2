// One level cycle on the test data: start-up to the loaded club, the wait for
// the first hold, restarts, and a stored order that cannot be used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventCounter.h"
#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventRunner.h"
#include "framework/scene/GameManager.h"

namespace {

using testing::ElementsAre;
using VX::Managers::MainManager;
using VX::Managers::Events::EventRunner;
using VX::Managers::Events::EventTypes;

// Runs the engine from start-up through loading the club, the first hold and restarts, and counts
// the events raised on the way. BootAndListen must come first in a test, since the counters can
// only subscribe once the hub has set up its bus. Steps then lets the loading run, and Hold stands
// in for the player's touch that starts a waiting level. StoredOrderTest goes the same way with a
// level order and a counter put into the store beforehand.
class LevelFlowTest : public FrameworkFixture {
  protected:
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < engine.Scenes().LoadedCount(); ++i) {
            names.push_back(engine.Scenes().GetLoaded(i).GetName());
        }
        return names;
    }

    /// Boots until the bus exists, then counts the level events from there on.
    void BootAndListen() {
        Boot(0);
        // Gives the hub at most ten frames and stops at the first one in which it is ready, so
        // that the level events still to come are counted.
        for (int frame = 0; frame < 10 && !HubIsUp(); ++frame) {
            Steps(1);
        }
        // A fatal failure leaves only this helper, not the test that called it; the counters then
        // stay unsubscribed.
        ASSERT_TRUE(HubIsUp());
        starts.Listen(engine, EventTypes::LevelStart);
        loads.Listen(engine, EventTypes::LevelLoaded);
        wipesOpened.Listen(engine, EventTypes::LoadSceneFinish);
    }

    bool HubIsUp() {
        auto* hub = engine.FindFirstActive<MainManager>();
        return hub && hub->HasInitialized();
    }

    void Hold() {
        VX::Managers::Events::Vector3Args args;
        EventRunner::HoldStart(engine, args);
    }

    // Joins status and name into one text, such as "start Level1", so a whole sequence can be
    // compared at once.
    std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> names;
        for (const auto& event : engine.Analytics().Sent()) {
            names.push_back(std::string(engine::EnumName(event.status)) + " " + event.name);
        }
        return names;
    }

    bool Started() { return MainManager::Instance(engine).GameManager().HasLevelStarted(); }

    EventCounter starts;
    EventCounter loads;
    EventCounter wipesOpened;
};

TEST_F(LevelFlowTest, AFreshStartLoadsTheClubAndStartsItAtTheFirstHold) {
    BootAndListen();
    // Eighty frames of 1/60 s are 1.33 s, enough for the one second after which the loader scene
    // goes.
    Steps(80);
    EXPECT_THAT(Loaded(), ElementsAre("ManagerScene", "Club"));
    EXPECT_EQ(engine.Scenes().GetActiveScene()->GetName(), "Club");
    EXPECT_EQ(Store().GetString("LevelList"), R"({"levels":[0]})");
    EXPECT_FALSE(Store().HasKey("Level")) << "only a success writes the counter";
    EXPECT_EQ(loads.count, 1);
    EXPECT_EQ(wipesOpened.count, 1);
    EXPECT_EQ(starts.count, 0) << "the level waits for the first hold";
    EXPECT_FALSE(Started());

    Hold();
    Hold();
    EXPECT_EQ(starts.count, 1) << "the second hold raises nothing";
    EXPECT_TRUE(Started());
    EXPECT_THAT(AnalyticsNames(), ElementsAre("start Level1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelFlowTest, TheLoaderSceneGoesOneSecondAfterTheLevelLoadBegan) {
    BootAndListen();
    int frames = 0;
    while (!engine.Scenes().GetScene("LevelLoaderScene") && frames < 10) {
        Steps(1);
        ++frames;
    }
    ASSERT_NE(engine.Scenes().GetScene("LevelLoaderScene"), nullptr);
    // 55 frames are about 0.92 s, just short of the second; the eight that follow make 63, or 1.05
    // s, just past it.
    Steps(55);
    EXPECT_EQ(wipesOpened.count, 0);
    EXPECT_NE(engine.Scenes().GetScene("LevelLoaderScene"), nullptr);
    Steps(8);
    EXPECT_EQ(wipesOpened.count, 1);
    EXPECT_EQ(engine.Scenes().GetScene("LevelLoaderScene"), nullptr);
}

TEST_F(LevelFlowTest, ALevelLoadOutlivesTheLoaderScene) {
    BootAndListen();
    while (!engine.Scenes().GetScene("LevelLoaderScene")) {
        Steps(1);
    }
    // The loader has begun the level load; its scene goes before the load is done.
    engine.Scenes().UnloadScene(*engine.Scenes().GetScene("LevelLoaderScene"));
    // Five frames are far less than the loader's second, so the club's arrival does not depend on
    // that wait.
    Steps(5);
    EXPECT_EQ(loads.count, 1);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->GetName(), "Club");
}

TEST_F(LevelFlowTest, ARestartReloadsTheSameLevelAndWaitsForAHoldAgain) {
    BootAndListen();
    Steps(80);
    Hold();
    // A reference that turns false when its object is destroyed, which shows that the restart
    // brought a new club and did not keep the old one.
    const engine::Ref<VX::VXBehaviour> firstLevel =
        MainManager::Instance(engine).GameManager().ActiveLevel;
    ASSERT_TRUE(firstLevel) << "the level root made itself the running level";

    EventRunner::LevelRestart(engine);
    Steps(80);
    EXPECT_THAT(Loaded(), ElementsAre("ManagerScene", "Club"));
    EXPECT_FALSE(firstLevel) << "the first club went with its scene";
    EXPECT_TRUE(MainManager::Instance(engine).GameManager().ActiveLevel);
    EXPECT_EQ(loads.count, 2);
    EXPECT_FALSE(Started());
    Hold();
    // The restart set the level back to waiting, so this hold counts as a first one again.
    EXPECT_EQ(starts.count, 2);
    // The name stays Level1 because a restart, unlike a success, does not advance the counter.
    EXPECT_THAT(AnalyticsNames(), ElementsAre("start Level1", "start Level1"));
}

TEST_F(LevelFlowTest, ARestartBeforeTheFirstHoldStillStartsOnce) {
    BootAndListen();
    Steps(80);
    // The first club is still waiting for its hold when it is replaced; if its wait lived on
    // beside the new one, the hold could start the level twice.
    EventRunner::LevelRestart(engine);
    Steps(80);
    Hold();
    Hold();
    EXPECT_EQ(starts.count, 1);
}

// A row gives the stored order and counter, the order text expected after start-up, and whether a
// warning naming the key must be logged.
struct StoredOrderCase {
    const char* stored;
    int level;
    const char* expected;
    bool warned;
};

class StoredOrderTest : public LevelFlowTest,
                        public testing::WithParamInterface<StoredOrderCase> {};

TEST_P(StoredOrderTest, IsKeptOrRebuiltAndTheClubLoads) {
    const StoredOrderCase& c = GetParam();
    // Both values are stored before the boot, because start-up reads them to choose the level.
    Store().SetString("LevelList", c.stored);
    Store().SetInt("Level", c.level);
    BootAndListen();
    Steps(80);
    EXPECT_EQ(Store().GetString("LevelList"), c.expected);
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"LevelList\""), c.warned);
    EXPECT_THAT(Loaded(), ElementsAre("ManagerScene", "Club"));
    EXPECT_EQ(loads.count, 1);
}

// The test catalogue holds only the club, so counter 0 lies in the first pass and 5 in the looping
// ones. In the last row 5 modulo 3 picks the stored number 2, which wraps to 0 in a catalogue of
// one, and the club still loads.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredOrderTest,
    testing::Values(
        // A damaged text, or an order with no level, would stop every start.
        StoredOrderCase{"garbage", 0, R"({"levels":[0]})", true},
        StoredOrderCase{R"({"levels":[]})", 3, R"({"levels":[0]})", true},
        // Inside the first pass a catalogue of another size gives the full order again...
        StoredOrderCase{R"({"levels":[0,1,2]})", 0, R"({"levels":[0]})", false},
        // ...in the looping passes the stored order stays.
        StoredOrderCase{R"({"levels":[0,1,2]})", 5, R"({"levels":[0,1,2]})", false}));

}  // namespace
