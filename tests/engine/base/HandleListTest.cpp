// The handle list: handles that go stale when their entry ends, even after its slot is
// reused; passes that add and end entries on the way, nested passes, and compaction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/HandleList.h"

namespace base_test {
namespace {

using engine::SlotId;
using ::testing::ElementsAre;

struct Entry {
    int value;
    std::uint32_t slot;
};
using List = engine::HandleList<Entry>;

SlotId Add(List& list, int value) {
    return list.Acquire(Entry{value, 0});
}

/// The values of the live entries, in order.
std::vector<int> Values(const List& list) {
    std::vector<int> values;
    for (std::size_t at = 0; at < list.Size(); ++at) {
        if (list.IsLive(at)) {
            values.push_back(list[at].value);
        }
    }
    return values;
}

TEST(HandleListTest, FindsLiveEntriesAndNotEndedOnesEvenAfterTheirSlotIsReused) {
    List list;
    const SlotId first = Add(list, 1);
    const SlotId second = Add(list, 2);
    ASSERT_EQ(list.Find(first), 0u);
    ASSERT_EQ(list.Find(second), 1u);
    EXPECT_EQ(list.HandleAt(1), second);

    EXPECT_TRUE(list.End(list.Find(first)));
    EXPECT_FALSE(list.End(0));
    EXPECT_EQ(list.Find(first), List::none);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Size(), 2u);

    // The ended entry's slot goes to the next entry, with a new generation.
    const SlotId third = Add(list, 3);
    EXPECT_EQ(third.index, first.index);
    EXPECT_NE(third.generation, first.generation);
    EXPECT_EQ(list.Find(first), List::none);
    EXPECT_EQ(list[list.Find(third)].value, 3);
    EXPECT_EQ(list.Find(SlotId{}), List::none);
}

TEST(HandleListTest, CompactionRemovesHolesKeepsOrderAndHandles) {
    List list;
    std::vector<SlotId> ids;
    for (int value = 0; value < 6; ++value) {
        ids.push_back(Add(list, value));
    }
    list.End(1);
    list.End(4);
    list.Compact();
    EXPECT_FALSE(list.HasHoles());
    EXPECT_EQ(list.Size(), 4u);
    EXPECT_THAT(Values(list), ElementsAre(0, 2, 3, 5));
    for (const int value : {0, 2, 3, 5}) {
        const std::size_t at = list.Find(ids[static_cast<std::size_t>(value)]);
        ASSERT_NE(at, List::none);
        EXPECT_EQ(list[at].value, value);
    }
    EXPECT_EQ(list.Find(ids[1]), List::none);
}

TEST(HandleListTest, APassSkipsWhatEndsBeforeItsTurnAndNotWhatIsAddedDuringIt) {
    List list;
    for (int value = 0; value < 4; ++value) {
        Add(list, value);
    }
    std::vector<int> visited;
    list.ForEach([&](std::size_t at) {
        const int value = list[at].value;
        visited.push_back(value);
        if (value == 0) {
            list.End(2);
            Add(list, 10);
        }
        if (value == 1) {
            // An entry ending itself stays readable for the rest of its visit.
            list.End(at);
            EXPECT_EQ(list[at].value, 1);
        }
    });
    EXPECT_THAT(visited, ElementsAre(0, 1, 3));
    EXPECT_THAT(Values(list), ElementsAre(0, 3, 10));

    visited.clear();
    list.ForEach([&](std::size_t at) { visited.push_back(list[at].value); });
    EXPECT_THAT(visited, ElementsAre(0, 3, 10));
}

TEST(HandleListTest, CompactionWaitsUntilTheOutermostPassHasClosed) {
    List list;
    for (int value = 0; value < 3; ++value) {
        Add(list, value);
    }
    std::vector<int> inner;
    {
        const List::Pass outer(list);
        list.End(0);
        list.ForEach([&](std::size_t at) {
            inner.push_back(list[at].value);
            list.Compact();
        });
        // The nested pass has closed, and positions held by the outer one still hold.
        EXPECT_TRUE(list.InPass());
        EXPECT_EQ(list.Size(), 3u);
        EXPECT_EQ(list[1].value, 1);
        list.Compact();
        EXPECT_EQ(list.Size(), 3u);
    }
    EXPECT_FALSE(list.InPass());
    EXPECT_THAT(inner, ElementsAre(1, 2));
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_THAT(Values(list), ElementsAre(1, 2));
}

}  // namespace
}  // namespace base_test
