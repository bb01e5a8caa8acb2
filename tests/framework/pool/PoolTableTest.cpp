// The test data's pool table and what start-up makes of it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/base/EnumNames.h"
#include "framework/pool/PoolFixture.h"

namespace {

using VX::Managers::Pool::PoolID;

// Compares the loaded pool table, and the copies start-up makes from it, with a list of expected
// sizes. The list is in the order of the PoolID values because the table is indexed by value, as
// the fixture's Entry does. The first test reads the table without booting; the second boots and
// checks both the queues and the objects under the holder.
struct Configured {
    PoolID poolId;
    int copies;
};
constexpr std::array<Configured, VX::Managers::Pool::PoolIDCount> configured{{
    {PoolID::Currency, 5},
    {PoolID::CurrencyDropElement, 5},
    {PoolID::CurrencyText, 20},
    {PoolID::Area1, 1},
    {PoolID::Area2, 1},
    {PoolID::Area3, 1},
    {PoolID::Area4, 1},
    {PoolID::Area5, 1},
    {PoolID::Dancer1, 10},
    {PoolID::Dancer2, 4},
    {PoolID::Dancer3, 4},
    {PoolID::Dancer4, 4},
    {PoolID::Dancer5, 4},
    {PoolID::Dancer6, 4},
    {PoolID::Puff, 6},
}};

class PoolTableTest : public PoolFixture {};

TEST_F(PoolTableTest, OneReturningEntryPerPoolInValueOrderNamedAfterItsValue) {
    const auto& entries = Table().poolObjects;
    ASSERT_EQ(entries.size(), configured.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string name(engine::EnumName(configured[i].poolId));
        // Guards the expected list itself: a row out of place would compare the wrong entries
        // below.
        EXPECT_EQ(static_cast<std::size_t>(configured[i].poolId), i) << name;
        EXPECT_EQ(entries[i].poolName, name);
        EXPECT_EQ(entries[i].objectCount, configured[i].copies) << name;
        EXPECT_TRUE(entries[i].goBackOnDisable) << name;
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(entries[i].objectPrefab, nullptr) << name;
        EXPECT_EQ(entries[i].objectPrefab->GetName(), name);
    }
}

TEST_F(PoolTableTest, StartUpQueuesEveryConfiguredCopyInactiveUnderTheHolder) {
    Boot();
    std::size_t total = 0;
    for (const Configured& pool : configured) {
        EXPECT_EQ(Pools().IdleCount(pool.poolId), static_cast<std::size_t>(pool.copies))
            << engine::EnumName(pool.poolId);
        EXPECT_EQ(Pools().LentCount(pool.poolId), 0u) << engine::EnumName(pool.poolId);
        // The configured sizes add up to 71 copies, which is also the number of children the
        // holder must have.
        total += static_cast<std::size_t>(pool.copies);
    }
    // Has to hold before the loop, which fetches children by index up to this total.
    ASSERT_EQ(Holder().ChildCount(), total);
    for (std::size_t i = 0; i < total; ++i) {
        engine::SceneObject& copy = Holder().GetChild(i);
        EXPECT_FALSE(copy.IsActiveSelf()) << copy.GetName();
        const auto& element = ElementOf(copy);
        // A copy bears its pool's name, so the id stored in its element can be checked against the
        // object itself.
        EXPECT_EQ(engine::EnumName(element.PoolId()), copy.GetName());
        EXPECT_TRUE(element.IsQueued()) << copy.GetName();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
