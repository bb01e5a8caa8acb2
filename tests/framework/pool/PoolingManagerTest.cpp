// Requests and returns on the test pools: oldest-first reuse, growth, placement,
// the failures of a request, the start-up fill and its failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "framework/core/NullReferenceError.h"
#include "framework/pool/PoolFixture.h"

namespace {

using VX::Managers::Pool::PoolID;

// Drives PoolingManager through its requests and checks which copy comes out, where it is placed
// and what the queues hold afterwards. A request takes the copy that has waited longest; with an
// empty queue it looks up the pool's entry by name and makes a new copy under the holder.
// Deactivating a copy sends it to the back of its queue. Tests that need another table change it
// through Entry before Boot, because start-up fills the queues from it once.
class PoolingManagerTest : public PoolFixture {};

TEST_F(PoolingManagerTest, ThreeCopiesGoOutThenAFourthIsMadeAndAllFourComeBack) {
    Entry(PoolID::Dancer1).objectCount = 3;
    Boot();
    // Start-up has already put all copies under the holder, so lending them must leave this number
    // alone and only the fourth, newly made copy raises it by one.
    const std::size_t holderChildren = Holder().ChildCount();
    const auto taken = TakeMany(PoolID::Dancer1, 3);
    EXPECT_EQ(std::set<engine::SceneObject*>(taken.begin(), taken.end()).size(), 3u);
    EXPECT_EQ(Pools().IdleCount(PoolID::Dancer1), 0u);
    EXPECT_EQ(Holder().ChildCount(), holderChildren);

    engine::SceneObject* fourth = Pools().GetGameObjectById(PoolID::Dancer1);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), fourth), 0);
    EXPECT_EQ(fourth->GetParent(), &Holder());
    EXPECT_TRUE(fourth->IsActiveInHierarchy());
    EXPECT_EQ(ElementOf(*fourth).PoolId(), PoolID::Dancer1);
    EXPECT_EQ(Holder().ChildCount(), holderChildren + 1);
    EXPECT_EQ(Pools().LentCount(PoolID::Dancer1), 4u);

    // The fourth copy returns like the three made at start-up, so the pool keeps its larger size
    // of four.
    for (engine::SceneObject* copy : taken) {
        copy->SetActive(false);
    }
    fourth->SetActive(false);
    EXPECT_EQ(Pools().IdleCount(PoolID::Dancer1), 4u);
    EXPECT_EQ(Pools().LentCount(PoolID::Dancer1), 0u);
}

TEST_F(PoolingManagerTest, CopiesAreReusedInTheOrderTheyCameBack) {
    Entry(PoolID::Dancer2).objectCount = 2;
    Boot();
    const auto taken = TakeMany(PoolID::Dancer2, 2);
    // The second copy goes back first and is therefore the first to be lent again; reuse in the
    // order of the first loan would give taken[0] here.
    taken[1]->SetActive(false);
    taken[0]->SetActive(false);
    EXPECT_EQ(Pools().GetGameObjectById(PoolID::Dancer2), taken[1]);
    EXPECT_EQ(Pools().GetGameObjectById(PoolID::Dancer2), taken[0]);
}

TEST_F(PoolingManagerTest, AnEmptyPuffQueueMakesANewActiveCopyUnderTheHolder) {
    // With no copies configured, the very first request has to take the path that makes one.
    Entry(PoolID::Puff).objectCount = 0;
    Boot();
    ASSERT_EQ(Pools().IdleCount(PoolID::Puff), 0u);
    engine::SceneObject* puff =
        Pools().GetGameObjectById(PoolID::Puff, glm::vec3{1.0f, 2.0f, 3.0f});
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->GetName(), "Puff");
    EXPECT_EQ(puff->GetParent(), &Holder());
    EXPECT_TRUE(puff->IsActiveInHierarchy());
    EXPECT_EQ(puff->GetTransform().Position(), (glm::vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(Pools().LentCount(PoolID::Puff), 1u);
    puff->SetActive(false);
    EXPECT_EQ(Pools().IdleCount(PoolID::Puff), 1u);
}

TEST_F(PoolingManagerTest, EachRequestFormPlacesTheCopyAsAsked) {
    Boot();
    const glm::vec3 position{4.0f, 0.0f, -2.0f};
    const glm::quat rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3{0.0f, 1.0f, 0.0f});
    const glm::vec3 scale{2.0f, 2.0f, 2.0f};
    const glm::quat unrotated{1.0f, 0.0f, 0.0f, 0.0f};
    engine::SceneObject& reference = LevelRoot();
    // The reference gets a pose unlike the plain position above, so the transform form cannot pass
    // by accident.
    reference.GetTransform().SetPosition(glm::vec3{-1.0f, 5.0f, 0.5f});
    reference.GetTransform().SetRotation(rotation);

    struct Case {
        const char* name;
        engine::SceneObject* copy;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    auto& pools = Pools();
    // All five requests are made while this array is built and none is returned in between, so the
    // rows hold five different copies.
    const Case cases[] = {
        {"origin", pools.GetGameObjectById(PoolID::Dancer1), glm::vec3{0.0f}, unrotated,
         glm::vec3{1.0f}},
        {"position", pools.GetGameObjectById(PoolID::Dancer1, position), position, unrotated,
         glm::vec3{1.0f}},
        {"pose", pools.GetGameObjectById(PoolID::Dancer1, position, rotation), position, rotation,
         glm::vec3{1.0f}},
        {"scaled", pools.GetGameObjectById(PoolID::Dancer1, position, rotation, scale), position,
         rotation, scale},
        {"transform", pools.GetGameObjectById(PoolID::Dancer1, reference.GetTransform()),
         reference.GetTransform().Position(), rotation, glm::vec3{1.0f}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.copy, nullptr) << c.name;
        const engine::Transform& placed = c.copy->GetTransform();
        EXPECT_LT(glm::distance(placed.Position(), c.position), 1e-5f) << c.name;
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped; a value near 1 means the rotations agree.
        EXPECT_GT(std::abs(glm::dot(placed.Rotation(), c.rotation)), 1.0f - 1e-5f) << c.name;
        EXPECT_EQ(placed.LocalScale(), c.scale) << c.name;
        EXPECT_TRUE(c.copy->IsActiveInHierarchy()) << c.name;
    }
}

TEST_F(PoolingManagerTest,
       AnEmptyQueueWithoutAnEntryOfItsNameFailsAndAnEntryWithoutTemplateGivesNone) {
    // The copy made for entry 7 at start-up is still queued under Area5; only then is the table
    // asked.
    Entry(PoolID::Area5).poolName = "Stage";
    // With a count of zero, start-up never needs the missing template, so the null is first met by
    // the request below.
    Entry(PoolID::Area4).objectCount = 0;
    Entry(PoolID::Area4).objectPrefab = nullptr;
    Boot();
    EXPECT_NE(Pools().GetGameObjectById(PoolID::Area5), nullptr);
    // The first request used up the queued copy. This one has to find an entry named Area5, and
    // the table now calls it Stage.
    EXPECT_THROW(Pools().GetGameObjectById(PoolID::Area5), std::out_of_range);
    EXPECT_EQ(Pools().GetGameObjectById(PoolID::Area4), nullptr);
}

TEST_F(PoolingManagerTest, ACopyDestroyedWhileQueuedIsPassedOver) {
    Boot();
    engine::SceneObject* area = Pools().GetGameObjectById(PoolID::Area1);
    area->SetParent(&LevelRoot());
    // The copy is queued while it still hangs under the level root, which makes it idle and at the
    // same time bound to the life of the level.
    area->SetActive(false);
    ASSERT_EQ(Pools().IdleCount(PoolID::Area1), 1u);
    // Unloaded without the level-end reset, the level takes the queued copy with it.
    engine.Scenes().UnloadScene(*engine.Scenes().GetScene("Level"));
    // The destroyed copy no longer counts as idle, although nobody took it out by a request.
    EXPECT_EQ(Pools().IdleCount(PoolID::Area1), 0u);
    engine::SceneObject* fresh = Pools().GetGameObjectById(PoolID::Area1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetParent(), &Holder());
}

TEST_F(PoolingManagerTest, ATemplateWithoutPoolElementEndsTheStartUpAtItsPool) {
    const engine::Template bare("Bare",
                                [] { return std::make_unique<engine::SceneObject>("Bare"); });
    // The template makes a plain object with no components, which cannot be tied to a pool.
    Entry(PoolID::Dancer1).objectPrefab = &bare;
    // The failure does not leave Boot as an exception; it ends the hub's start-up and is found in
    // the log.
    Boot();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Bare\" has no PoolElement"));
    // The pools before it were filled, those after it not, and the hub's later steps never ran.
    EXPECT_EQ(Pools().IdleCount(PoolID::Area5), 1u);
    // Not even the first of the ten Dancer1 copies was queued.
    EXPECT_EQ(Pools().IdleCount(PoolID::Dancer1), 0u);
    EXPECT_EQ(Pools().IdleCount(PoolID::Dancer2), 0u);
    EXPECT_EQ(engine.Scenes().GetScene("LevelLoaderScene"), nullptr);
    // The queue is empty, so the request makes a copy from the same template and meets the same
    // missing element, this time throwing to the caller.
    EXPECT_THROW(Pools().GetGameObjectById(PoolID::Dancer1), VX::NullReferenceError);
}

TEST_F(PoolingManagerTest, ASecondInitializeFailsAndMakesNoCopies) {
    Boot();
    const std::size_t holderChildren = Holder().ChildCount();
    // The pools already exist, so the call is refused before a first copy is made, as the
    // unchanged child count shows.
    EXPECT_THROW(Pools().Initialize(), std::invalid_argument);
    EXPECT_EQ(Holder().ChildCount(), holderChildren);
}

TEST_F(PoolingManagerTest, TheTestRequestLendsACopyOfTheTestPool) {
    Boot();
    Pools().GetTestGameObject();
    // The test pool is Puff: one of its six copies goes out and five stay.
    EXPECT_EQ(Pools().LentCount(PoolID::Puff), 1u);
    EXPECT_EQ(Pools().IdleCount(PoolID::Puff), 5u);
}

TEST_F(PoolingManagerTest, ADestroyedElementIsReportedByItsDescription) {
    Boot();
    engine::SceneObject* dancer = Pools().GetGameObjectById(PoolID::Dancer1);
    // Calls the handler directly on a living copy, since only the text it logs matters here.
    Pools().OnPoolElementDestroyed(ElementOf(*dancer));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "element Destroyed : Dancer1 (VX::Managers::Pool::PoolElement)"));
}

}  // namespace
