// The level-end reset: copies lent into the level are brought back under the
// holder before the level goes, and every active copy under the holder returns.
#include <gtest/gtest.h>

#include "framework/events/EventRunner.h"
#include "framework/pool/PoolFixture.h"

namespace {

using VX::Managers::Events::EventRunner;
using VX::Managers::Pool::PoolID;

// Lends copies, raises a level-end event and checks that the pools are whole again. The event must
// come before the level scene is unloaded, because a copy still parented there would be destroyed
// with it. Copies already queued but left under the level have to move as well as those still
// active.
class ResetPoolTest : public PoolFixture {};

// Pairs an event with its name, so a failed check tells which of the two was raised.
struct LevelEnd {
    const char* name;
    void (*raise)(engine::Engine& engine);
};
constexpr LevelEnd levelEnds[] = {{"LevelFinish", &EventRunner::LevelFinish},
                                  {"LevelRestart", &EventRunner::LevelRestart}};

TEST_F(ResetPoolTest, CopiesLentIntoTheLevelAreBackUnderTheHolderAndOutliveIt) {
    Boot();
    for (const LevelEnd& end : levelEnds) {
        engine::SceneObject* returned = Pools().GetGameObjectById(PoolID::Dancer1);
        engine::SceneObject* stillOut = Pools().GetGameObjectById(PoolID::Dancer2);
        // From here both copies belong to the level scene, which LevelRoot loads again in the
        // second round.
        returned->SetParent(&LevelRoot());
        stillOut->SetParent(&LevelRoot());
        returned->SetActive(false);
        // Deactivation queues the copy without moving it, so bringing it back under the holder is
        // left to the reset.
        ASSERT_EQ(returned->GetParent(), &LevelRoot()) << end.name;
        const engine::Ref<engine::SceneObject> returnedRef(returned);
        const engine::Ref<engine::SceneObject> stillOutRef(stillOut);

        end.raise(engine);
        engine.Scenes().UnloadScene(*engine.Scenes().GetScene("Level"));
        Steps(1);

        // Proves that the objects still exist before the raw pointers are used below.
        ASSERT_TRUE(returnedRef) << end.name;
        ASSERT_TRUE(stillOutRef) << end.name;
        EXPECT_EQ(returned->GetParent(), &Holder()) << end.name;
        EXPECT_EQ(stillOut->GetParent(), &Holder()) << end.name;
        EXPECT_FALSE(stillOut->IsActiveSelf()) << end.name;
        EXPECT_EQ(Pools().IdleCount(PoolID::Dancer1), 10u) << end.name;
        EXPECT_EQ(Pools().IdleCount(PoolID::Dancer2), 4u) << end.name;
    }
}

TEST_F(ResetPoolTest, LevelRestartDeactivatesEveryActiveCopyAndQueuesThoseOfReturningPools) {
    Entry(PoolID::Currency).goBackOnDisable = false;
    Boot();
    TakeMany(PoolID::Dancer1, 2);
    TakeMany(PoolID::Puff, 1);
    engine::SceneObject* coin = Pools().GetGameObjectById(PoolID::Currency);

    EventRunner::LevelRestart(engine);
    EXPECT_EQ(Pools().IdleCount(PoolID::Dancer1), 10u);
    EXPECT_EQ(Pools().IdleCount(PoolID::Puff), 6u);
    // The coin is switched off but not queued, so four of the five configured copies remain idle.
    EXPECT_EQ(Pools().IdleCount(PoolID::Currency), 4u);
    EXPECT_FALSE(coin->IsActiveSelf());
    for (PoolID pool : {PoolID::Dancer1, PoolID::Puff, PoolID::Currency}) {
        EXPECT_EQ(Pools().LentCount(pool), 0u);
    }
    for (std::size_t i = 0; i < Holder().ChildCount(); ++i) {
        EXPECT_FALSE(Holder().GetChild(i).IsActiveSelf()) << Holder().GetChild(i).GetName();
    }
}

}  // namespace
