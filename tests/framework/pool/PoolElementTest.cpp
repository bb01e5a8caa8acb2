// A copy's own side: returning on deactivation, returned once however it comes
// back, left alone by shutdown and by its scene's unloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "framework/pool/PoolFixture.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Pool::PoolID;
using VX::Managers::Pool::PoolingManager;

// Takes copies out of the pools, brings them back by different routes and compares the idle and
// lent counts afterwards. A copy's PoolElement links the scene object to its pool, so switching
// the object off is enough to queue it where the pool's entry allows that. The later tests take
// the hub away, by quitting or by unloading its scene, while copies are still lent.
class PoolElementTest : public PoolFixture {};

TEST_F(PoolElementTest, ACopyOfAPoolThatDoesNotTakeCopiesBackStaysOutOfItsQueue) {
    // The flag has to change before Boot, because the copies are made from the table during
    // start-up.
    Entry(PoolID::CurrencyText).goBackOnDisable = false;
    Boot();
    engine::SceneObject* text = Pools().GetGameObjectById(PoolID::CurrencyText);
    text->SetActive(false);
    EXPECT_EQ(Pools().IdleCount(PoolID::CurrencyText), 19u);
    EXPECT_EQ(Pools().LentCount(PoolID::CurrencyText), 0u);
    // Nineteen requests use up exactly what is queued; a twentieth would make a new copy and say
    // nothing about the old one.
    const auto rest = TakeMany(PoolID::CurrencyText, 19);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), text), 0);
}

TEST_F(PoolElementTest, ACopyReturnedTwiceIsQueuedOnceAndNeverHandedOutTwice) {
    struct Case {
        const char* name;
        std::function<void(PoolingManager&, engine::SceneObject&)> giveBack;
    };
    // Each route reaches the queue in one or more ways for the same copy, for example by an
    // explicit return followed by the deactivation that would return it as well.
    const Case cases[] = {
        {"deactivated by the id form on a returning pool",
         [](PoolingManager& pools, engine::SceneObject& copy) {
             pools.GoBackToPool(PoolID::Dancer1, copy);
         }},
        {"element form twice",
         [](PoolingManager& pools, engine::SceneObject& copy) {
             pools.GoBackToPool(ElementOf(copy));
             pools.GoBackToPool(ElementOf(copy));
         }},
        {"deactivator, then the object form",
         [](PoolingManager& pools, engine::SceneObject& copy) {
             ElementOf(copy).Deactivator();
             pools.GoBackToPool(copy);
         }},
        {"element's own return, then deactivated",
         [](PoolingManager&, engine::SceneObject& copy) {
             ElementOf(copy).GoBackToPool();
             copy.SetActive(false);
         }},
    };
    Boot();
    for (const Case& c : cases) {
        engine::SceneObject* copy = Pools().GetGameObjectById(PoolID::Dancer1);
        c.giveBack(Pools(), *copy);
        // Nine copies stay idle while one is out, so a single return gives 10 and a double one
        // would give 11.
        EXPECT_EQ(Pools().IdleCount(PoolID::Dancer1), 10u) << c.name;
        const auto all = TakeMany(PoolID::Dancer1, 10);
        EXPECT_EQ(std::set<engine::SceneObject*>(all.begin(), all.end()).size(), 10u) << c.name;
        // Puts all ten back, so that the next route starts from a full queue.
        for (engine::SceneObject* taken : all) {
            taken->SetActive(false);
        }
    }
}

TEST_F(PoolElementTest, DeactivationsDuringShutdownLeaveTheQueuesAlone) {
    struct Seen {
        std::size_t idleBefore = 0;
        std::size_t idleAfter = 0;
    };
    // Its scene loads after the manager scene, so the copies have heard of the quit first.
    struct QuitProbe : engine::Component {
        engine::Ref<engine::SceneObject> copy;
        // Points at a local of the test, so the counts can still be read after Quit.
        Seen* seen = nullptr;
        void OnQuit() override {
            PoolingManager& pools = MainManager::Instance(GetEngine()).PoolingManager();
            seen->idleBefore = pools.IdleCount(PoolID::Dancer1);
            // At any other time this deactivation would raise the idle count from 8 to 9.
            copy->SetActive(false);
            seen->idleAfter = pools.IdleCount(PoolID::Dancer1);
        }
    };
    Boot();
    engine::SceneObject* lent = Pools().GetGameObjectById(PoolID::Dancer1);
    // Puts the second lent copy into the level scene, so shutdown meets one copy outside the
    // holder too.
    Pools().GetGameObjectById(PoolID::Dancer1)->SetParent(&LevelRoot());
    Seen seen;
    auto& probe = LevelRoot().AddComponent<QuitProbe>();
    probe.copy = lent;
    probe.seen = &seen;

    engine.Quit();
    EXPECT_EQ(seen.idleBefore, 8u);
    EXPECT_EQ(seen.idleAfter, 8u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PoolElementTest, UnloadingTheManagerSceneWithCopiesLentAsksNothingOfTheGoneHub) {
    Boot();
    Pools().GetGameObjectById(PoolID::Dancer1);
    Pools().GetGameObjectById(PoolID::Puff);
    engine.Scenes().UnloadScene(*engine.Scenes().GetScene("ManagerScene"));
    // A copy that went looking for the hub while being torn down would show up here as a logged
    // error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(engine.FindAll<MainManager>(true).empty());
}

}  // namespace
