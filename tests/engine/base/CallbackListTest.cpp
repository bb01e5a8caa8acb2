// The callback list under both rules for a callback removed during a delivery: removals,
// additions and re-entrant deliveries from inside a callback, and a list destroyed by one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/CallbackList.h"

namespace base_test {
namespace {

using engine::RemovedDuringDelivery;
using ::testing::ElementsAre;

/// Items are names; a callback's behaviour is looked up by name, so that items compare.
template <RemovedDuringDelivery rule>
struct Fixture {
    engine::CallbackList<std::string, rule> list;
    std::vector<std::string> seen;
    // Does nothing until a test replaces it. Tests assign lambdas that refer back to their own
    // fixture, so the fixture has to stay where it is.
    std::function<void(const std::string&)> act = [](const std::string&) {};

    void Deliver() {
        list.Deliver([&](const std::string& name) {
            // The name is recorded before its behaviour runs, so whatever a nested delivery
            // records comes after the callback that started it.
            seen.push_back(name);
            act(name);
        });
    }
};

template <RemovedDuringDelivery rule>
std::vector<std::string> RemovedByAnEarlierCallback() {
    Fixture<rule> f;
    for (const char* name : {"a", "b", "c"}) {
        f.list.Append(name);
    }
    // This runs in both deliveries. In the second one "b" is already gone and another "d" is
    // appended, which is not called before that delivery ends; hence a single "d" in the expected
    // results.
    f.act = [&](const std::string& name) {
        if (name == "a") {
            f.list.RemoveLast("b");
            f.list.Append("d");
        }
    };
    f.Deliver();
    f.seen.push_back("|");
    f.Deliver();
    return f.seen;
}

TEST(CallbackListTest, EachRuleDecidesWhetherACallbackRemovedDuringDeliveryIsCalled) {
    // "b" is removed before its turn and still called, but only in the delivery that was under
    // way. "d" waits for the next delivery under both rules.
    EXPECT_THAT(RemovedByAnEarlierCallback<RemovedDuringDelivery::StillCalled>(),
                ElementsAre("a", "b", "c", "|", "a", "c", "d"));
    EXPECT_THAT(RemovedByAnEarlierCallback<RemovedDuringDelivery::Skipped>(),
                ElementsAre("a", "c", "|", "a", "c", "d"));
}

template <RemovedDuringDelivery rule>
std::vector<std::string> ReenteredAfterRemoving(std::size_t& countAfter) {
    Fixture<rule> f;
    for (const char* name : {"outer", "victim", "last"}) {
        f.list.Append(name);
    }
    // The nested delivery calls "outer" again; without this flag it would start deliveries without
    // end.
    bool nested = false;
    f.act = [&](const std::string& name) {
        if (name == "outer" && !nested) {
            nested = true;
            f.list.RemoveLast("victim");
            f.seen.push_back("(");
            f.Deliver();
            f.seen.push_back(")");
        }
    };
    f.Deliver();
    // Taken once the outermost delivery has returned: three items less the victim leave 2 under
    // either rule.
    countAfter = f.list.Count();
    return f.seen;
}

TEST(CallbackListTest, ADeliveryStartedInsideAnotherSeesRemovalsMadeBeforeIt) {
    std::size_t count = 0;
    // The nested delivery began after the removal, so neither rule calls the victim there.
    EXPECT_THAT(ReenteredAfterRemoving<RemovedDuringDelivery::StillCalled>(count),
                ElementsAre("outer", "(", "outer", "last", ")", "victim", "last"));
    EXPECT_EQ(count, 2u);
    // Here the outer delivery skips the victim as well, so only "last" follows the closing
    // bracket.
    EXPECT_THAT(ReenteredAfterRemoving<RemovedDuringDelivery::Skipped>(count),
                ElementsAre("outer", "(", "outer", "last", ")", "last"));
    EXPECT_EQ(count, 2u);
}

TEST(CallbackListTest, ACallbackThatDestroysItsListEndsTheDelivery) {
    auto list = std::make_unique<engine::CallbackList<int, RemovedDuringDelivery::Skipped>>();
    list->Append(1);
    list->Append(2);
    std::vector<int> seen;
    list->Deliver([&](int item) {
        seen.push_back(item);
        // The list goes away while its own Deliver is still on the stack. Deliver must notice this
        // and return without touching its members, so item 2 is never called.
        list.reset();
    });
    EXPECT_FALSE(list);
    EXPECT_THAT(seen, ElementsAre(1));
}

TEST(CallbackListTest, CopiesHoldTheListedItemsOnly) {
    engine::CallbackList<int, RemovedDuringDelivery::Skipped> list;
    for (const int item : {1, 2, 3}) {
        list.Append(item);
    }
    list.Deliver([&](int item) {
        if (item == 1) {
            // Item 3 is removed in the middle of a delivery, and the copy is taken before that
            // delivery ends. Whatever the list keeps for the running delivery must not turn up in
            // the copy.
            list.RemoveIf([](int other) { return other == 3; });
            const auto copy = list;
            EXPECT_THAT(copy.Items(), ElementsAre(1, 2));
        }
    });
    EXPECT_THAT(list.Items(), ElementsAre(1, 2));
}

}  // namespace
}  // namespace base_test
