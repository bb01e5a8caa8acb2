// The slot table: invalidating and freeing slots, and a generation that wraps past zero.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/SlotTable.h"

namespace base_test {
namespace {

using engine::SlotId;

TEST(SlotTableTest, InvalidatedSlotsReadAsEndedAndFreedOnesAreReused) {
    engine::SlotTable<int> table;
    const SlotId id = table.Acquire(7);
    EXPECT_EQ(table.Find(id, -1), 7);
    EXPECT_EQ(table.Find(SlotId{}, -1), -1);
    EXPECT_EQ(table.Find(SlotId{id.index + 1, id.generation}, -1), -1);

    table.Invalidate(id.index);
    EXPECT_EQ(table.Find(id, -1), -1);
    // Not freed yet: a new value takes another slot.
    const SlotId other = table.Acquire(8);
    EXPECT_NE(other.index, id.index);

    table.Free(id.index);
    const SlotId reused = table.Acquire(9);
    EXPECT_EQ(reused.index, id.index);
    EXPECT_EQ(table.Find(reused, -1), 9);
    EXPECT_EQ(table.Find(id, -1), -1);
}

TEST(SlotTableTest, TheGenerationWrapsPastZero) {
    engine::SlotTable<int> table(UINT32_MAX - 1);
    const SlotId first = table.Acquire(1);
    EXPECT_EQ(first.generation, UINT32_MAX - 1);
    table.Release(first.index);
    const SlotId second = table.Acquire(2);
    EXPECT_EQ(second.generation, UINT32_MAX);
    table.Release(second.index);
    const SlotId third = table.Acquire(3);
    EXPECT_EQ(third.index, first.index);
    EXPECT_EQ(third.generation, 1u);
    EXPECT_EQ(table.Find(third, -1), 3);
    // A default id carries generation zero, which no slot ever has.
    EXPECT_EQ(table.Find(SlotId{third.index, 0}, -1), -1);
    EXPECT_EQ(table.Find(second, -1), -1);
    // Zero asked for as the first generation means one.
    EXPECT_EQ(engine::SlotTable<int>(0).Acquire(0).generation, 1u);
}

}  // namespace
}  // namespace base_test
