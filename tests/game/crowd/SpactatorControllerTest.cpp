// The crowd: how many places fill at the level's start and at each area upgrade,
// at what pace, and what a short table or an empty crowd must not break.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/runtime/Engine.h"
#include "framework/events/EventRunner.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/pool/PoolingManager.h"
#include "game/crowd/CrowdPlace.h"
#include "game/crowd/SpactatorController.h"
#include "tests/game/DanceFloorFixture.h"
#include "tests/game/crowd/CrowdFloor.h"

namespace {

// Drives the controller frame by frame and watches two counts: filled places and puff plays. They
// differ once fills outnumber places, since a refill plays a puff without raising the filled
// count. The table and area level are set in the constructor, before anything boots, so the
// crowd's first fill already sees them. An upgrade is imitated in two steps, first SetAreaLevel
// and then the OnAreaUpgraded event. The derived fixtures differ just in places, table and level.
constexpr double frame = 1.0 / 60.0;

class CrowdTest : public dance_test::DanceFloorFixture {
  protected:
    CrowdTest(int places, nlohmann::json table, int areaLevel)
        : DanceFloorFixture({.children = {dance_test::Crowd(places, std::move(table))}}) {
        SetAreaLevel(areaLevel);
    }

    /// The area line as its upgrade leaves it: the level in the field and in the store.
    void SetAreaLevel(int level) {
        engine.Assets()
            .Load<VX::GameMechanics::IncrementalIdle::UpgradeItemData>("AreaLine")
            .currentLevel = level;
        Store().SetInt("Arealvl", level);
    }

    Game::SpactatorController* Controller() {
        return engine.FindFirstActive<Game::SpactatorController>();
    }

    /// Boots until the crowd is set up; the game time of its first fill.
    double BootToFirstFill() {
        // The controller is missing until the level has loaded, hence the null test in the loop.
        // Checking after every single step makes the returned time that of the very frame of the
        // first fill; 600 steps bound the wait to ten seconds.
        Boot(1);
        for (int step = 0; step < 600; ++step) {
            Steps(1);
            if (Controller() && Controller()->FilledCount() > 0) {
                return engine.GetClock().GameTime();
            }
        }
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded and the caller goes on with 0.
        ADD_FAILURE() << "no place was filled";
        return 0;
    }

    /// The game times at which further places fill during `seconds`, starting from `filled`.
    std::vector<double> FillTimes(double seconds) {
        std::vector<double> times;
        std::size_t filled = Controller()->FilledCount();
        for (int step = 0; step < static_cast<int>(seconds * 60); ++step) {
            Steps(1);
            const std::size_t now = Controller()->FilledCount();
            EXPECT_LE(now, filled + 1) << "one place a frame at most";
            // Sees newly filled places only. A fill that lands on an already filled place leaves
            // the count as it was and adds no time here.
            if (now > filled) {
                times.push_back(engine.GetClock().GameTime());
            }
            filled = now;
        }
        return times;
    }

    /// Each fill after `start` follows the one before by `wait` seconds, give or take the frame
    /// it lands in.
    void ExpectPace(double start, const std::vector<double>& times, double wait) {
        // Each gap is measured from the frame of the previous fill, not from an ideal schedule. A
        // wait of 1/7 s is about 8.6 frames, so it lands on the ninth, at 0.15 s. The 1e-6 absorbs
        // rounding where a wait is a whole number of frames, as 0.2 s is with 12.
        double previous = start;
        for (double time : times) {
            EXPECT_GE(time - previous, wait - 1e-6);
            EXPECT_LT(time - previous, wait + frame + 1e-6);
            previous = time;
        }
    }

    /// The puff copies, lent or back in their pool: each puts itself away when it has played.
    std::vector<const engine::SceneObject*> Puffs() {
        std::vector<const engine::SceneObject*> puffs;
        const engine::SceneObject& pool =
            *VX::Managers::MainManager::Instance(engine).PoolingManager().PoolParent();
        for (std::size_t i = 0; i < pool.ChildCount(); ++i) {
            if (pool.GetChild(i).GetName() == "Puff") {
                puffs.push_back(&pool.GetChild(i));
            }
        }
        return puffs;
    }
    int PlaysOf(const engine::SceneObject& puff) {
        return puff.GetComponent<engine::ParticleEffect>()->PlayCount();
    }
    int PuffPlays() {
        int plays = 0;
        for (const engine::SceneObject* puff : Puffs()) {
            plays += PlaysOf(*puff);
        }
        return plays;
    }
};

class TableCrowdTest : public CrowdTest {
  protected:
    // At level 1 the start takes entries 0 and 1, 4 + 3 = 7 places; the upgrade to level 2 takes
    // entry 2 alone, 5 more. That makes 12, well within the 20 places.
    TableCrowdTest() : CrowdTest(20, {4, 3, 5}, 1) {}
};

TEST_F(TableCrowdTest, TheStartFillsEveryLevelUpToTheAreasAndAnUpgradeItsOwn) {
    const double start = BootToFirstFill();
    EXPECT_EQ(Controller()->FilledCount(), 1u) << "the first at once";
    const std::vector<double> rest = FillTimes(1.5);
    EXPECT_EQ(rest.size(), 6u) << "4 + 3 places";
    // A batch is spread over one second, so seven places are 1/7 s apart.
    ExpectPace(start, rest, 1.0 / 7.0);

    SetAreaLevel(2);
    VX::Managers::Events::EventRunner::OnAreaUpgraded(engine);
    // Read without a step in between: the first of the five places fills inside the event call, 7
    // + 1 = 8.
    EXPECT_EQ(Controller()->FilledCount(), 8u);
    const double upgraded = engine.GetClock().GameTime();
    const std::vector<double> more = FillTimes(1.5);
    EXPECT_EQ(more.size(), 4u) << "5 places in all";
    ExpectPace(upgraded, more, 0.2);
    EXPECT_EQ(Controller()->PlaceCount(), 20u);
    EXPECT_EQ(PuffPlays(), 12) << "a puff for each place";
}

TEST_F(TableCrowdTest, OnePlaceFillsAtOnceAndItsRoutineLastsASecond) {
    BootToFirstFill();
    // Lets the starting batch finish, so that later changes of the count come from the call below
    // alone.
    FillTimes(1.5);
    const std::size_t filled = Controller()->FilledCount();
    const engine::RoutineHandle routine = Controller()->addNewSpectators(1);
    EXPECT_EQ(Controller()->FilledCount(), filled + 1);
    // A batch of one waits 1/1 s after its fill. The two checks, at 0.95 s and 1.05 s, bracket
    // that end.
    Seconds(0.95);
    EXPECT_TRUE(engine.Routines().IsRunning(routine));
    Seconds(0.1);
    EXPECT_FALSE(engine.Routines().IsRunning(routine));
    EXPECT_EQ(Controller()->FilledCount(), filled + 1);
}

class SmallCrowdTest : public CrowdTest {
  protected:
    // A table of zero leaves the start without fills, so all puffs counted later belong to the
    // test's own call.
    SmallCrowdTest() : CrowdTest(3, {0}, 0) {}
};

TEST_F(SmallCrowdTest, FillsBeyondThePlacesGoToTheLastPlace) {
    Boot(90);
    ASSERT_EQ(Controller()->FilledCount(), 0u);
    Controller()->addNewSpectators(5);
    Seconds(1.1);
    EXPECT_EQ(Controller()->FilledCount(), 3u);
    // Five fills on three places: the count stops at 3, but the puffs still show all five.
    EXPECT_EQ(PuffPlays(), 5);
    const Game::Spectator& last = *Controller()->Spectators().back();
    const glm::vec3 above = last.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
    // The pool has more puffs than five fills need, so no copy has been used twice.
    int puffsAbove = 0;
    for (const engine::SceneObject* puff : Puffs()) {
        // The comparison adds 1 or 0. Copies that have never played are left out, wherever they
        // happen to stand.
        puffsAbove += PlaysOf(*puff) > 0 && puff->GetTransform().Position() == above;
    }
    EXPECT_EQ(puffsAbove, 3) << "the third, fourth and fifth fill";
}

class ShortTableCrowdTest : public CrowdTest {
  protected:
    ShortTableCrowdTest() : CrowdTest(20, {2, 3}, 4) {}
};

TEST_F(ShortTableCrowdTest, LevelsPastTheTableAddNobodyWithAWarning) {
    Boot(90);
    Seconds(1.1);
    // Entries 0 and 1 give 2 + 3 = 5. Levels 2, 3 and 4 have no entry, yet the whole start logs a
    // single warning.
    EXPECT_EQ(Controller()->FilledCount(), 5u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "addSpectatorsCount"));

    SetAreaLevel(5);
    VX::Managers::Events::EventRunner::OnAreaUpgraded(engine);
    Seconds(1.1);
    EXPECT_EQ(Controller()->FilledCount(), 5u);
    // The upgrade to level 5 adds one warning of its own to the one from the start.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

class EmptyCrowdTest : public CrowdTest {
  protected:
    // The table asks for 3 + 2 places where there are none, so both the start and the upgrade have
    // work that cannot be done.
    EmptyCrowdTest() : CrowdTest(0, {3, 2}, 1) {}
};

TEST_F(EmptyCrowdTest, ACrowdWithoutPlacesFillsNothing) {
    Boot(90);
    ASSERT_NE(Controller(), nullptr);
    VX::Managers::Events::EventRunner::OnAreaUpgraded(engine);
    Seconds(1.1);
    EXPECT_EQ(Controller()->PlaceCount(), 0u);
    EXPECT_EQ(PuffPlays(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

class ZeroTableCrowdTest : public CrowdTest {
  protected:
    ZeroTableCrowdTest() : CrowdTest(20, {0, 0}, 0) {}
};

TEST_F(ZeroTableCrowdTest, AnAreaLevelThatAddsNobodyFillsNothingAndWaitsForNothing) {
    Boot(90);
    ASSERT_NE(Controller(), nullptr);
    SetAreaLevel(1);
    VX::Managers::Events::EventRunner::OnAreaUpgraded(engine);
    // Zero arrives by three routes: entry 0 at the start, entry 1 at the upgrade, and this direct
    // call. The pace of one second divided by the count has no value for it.
    Controller()->addNewSpectators(0);
    Seconds(1.1);
    EXPECT_EQ(Controller()->FilledCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

class ClubCrowdTest : public GameFixture<menu_test::MenuFixture> {};

TEST_F(ClubCrowdTest, TheClubSeatsSixOfItsFiftyPlacesAtTheFirstAreaLevel) {
    BootToLevel();
    // Longer than the second a batch is spread over, so the six below is the final count and not a
    // stage on the way.
    Seconds(1.1);
    auto* crowd = engine.FindFirstActive<Game::SpactatorController>();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->PlaceCount(), 50u);
    EXPECT_EQ(crowd->FilledCount(), 6u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
