// Removing by value, swapping and the shuffle behind the level order: what it keeps, how
// fair it is on a fixed seed, and that it draws from the engine's shared generator.
#include "framework/utility/ListExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

namespace {

using ::testing::ElementsAre;
using VX::Extensions::ListExtension;

TEST(ListExtensionTest, RemoveTakesOutTheFirstEqualElementAndReturnsTheObject) {
    std::vector<std::string> list{"a", "b", "a", "c"};
    EXPECT_EQ(ListExtension::VX_Remove(list, std::string("a")), "a");
    EXPECT_THAT(list, ElementsAre("b", "a", "c"));

    EXPECT_EQ(ListExtension::VX_Remove(list, std::string("missing")), "missing");
    EXPECT_THAT(list, ElementsAre("b", "a", "c"));

    // An element of the list itself: the erase moves what the argument refers to.
    EXPECT_EQ(ListExtension::VX_Remove(list, list[0]), "b");
    EXPECT_THAT(list, ElementsAre("a", "c"));
}

TEST(ListExtensionTest, SwapExchangesTwoElementsAndRefusesIndicesPastTheEnd) {
    std::vector<int> list{1, 2, 3};
    ListExtension::Swap(list, 0, 2);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
    ListExtension::Swap(list, 1, 1);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
    EXPECT_THROW(ListExtension::Swap(list, 0, 3), std::out_of_range);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
}

TEST(ListExtensionTest, ShuffleKeepsTheElementsAndReturnsTheSameList) {
    engine::Random random(11);
    std::vector<int> list{5, 1, 4, 1, 5, 9, 2, 6, 5, 3};
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    bool moved = false;
    for (int round = 0; round < 20; ++round) {
        const std::vector<int> before = list;
        EXPECT_EQ(&ListExtension::Shuffle(list, random), &list);
        moved = moved || list != before;
        std::vector<int> now = list;
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, sorted);
    }
    EXPECT_TRUE(moved);
}

TEST(ListExtensionTest, ShortListsAreUnchangedAndDrawNothing) {
    engine::Random random(3);
    engine::Random untouched(3);
    std::vector<int> empty;
    std::vector<int> one{42};
    ListExtension::Shuffle(empty, random);
    ListExtension::Shuffle(one, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_THAT(one, ElementsAre(42));
    EXPECT_EQ(random.Range(0, 1000000), untouched.Range(0, 1000000));
}

TEST(ListExtensionTest, EveryOrderIsAboutEquallyLikelyOnAFixedSeed) {
    // Fixed seeds make these counts the same on every run; the bounds are over five standard
    // deviations wide, so only a biased shuffle misses them.
    engine::Random random(2024);
    int swapped = 0;
    for (int i = 0; i < 10000; ++i) {
        std::vector<int> pair{0, 1};
        ListExtension::Shuffle(pair, random);
        swapped += pair[0] == 1 ? 1 : 0;
    }
    EXPECT_GT(swapped, 4750);
    EXPECT_LT(swapped, 5250);

    std::array<int, 6> orders{};
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> three{0, 1, 2};
        ListExtension::Shuffle(three, random);
        // Each permutation of 0, 1, 2 by its first two elements.
        ++orders[static_cast<std::size_t>(three[0] * 2 + (three[1] > three[2] ? 1 : 0))];
    }
    for (const int count : orders) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(ListExtensionTest, TheSameSeedGivesTheSameOrder) {
    const std::vector<int> start{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    engine::Random first(99);
    engine::Random second(99);
    std::vector<int> a = start;
    std::vector<int> b = start;
    ListExtension::Shuffle(a, first);
    ListExtension::Shuffle(b, second);
    EXPECT_EQ(a, b);
}

TEST(ListExtensionTest, ShuffleWithoutAGeneratorDrawsFromTheEngines) {
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine.GetRandom().Seed(5);
    engine::Random same(5);
    std::vector<int> a{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> b = a;
    ListExtension::Shuffle(a, engine);
    ListExtension::Shuffle(b, same);
    EXPECT_EQ(a, b);
    EXPECT_EQ(engine.GetRandom().Range(0, 1000000), same.Range(0, 1000000));
}

}  // namespace
