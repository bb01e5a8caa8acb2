// Callback lists: order, removal and addition while invoking, invoking again from a
// callback, and a callback that destroys the list it was called from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Callbacks.h"

namespace ui_test {
namespace {

using Calls = engine::Callbacks<int>;
using ::testing::ElementsAre;

// The tests record what runs as strings in a vector, so both the order and the absence of a call
// can be checked. Callbacks reach back into the list that is invoking them to remove, add, invoke
// again or destroy it. Ids are stored in locals declared before the callbacks that use them.
TEST(CallbacksTest, RemovalsTakeEffectAtOnceAndAdditionsWaitForTheNextInvoke) {
    Calls calls;
    std::vector<std::string> seen;
    Calls::Id last = 0;
    calls.Add([&](int value) {
        seen.push_back("first " + std::to_string(value));
        calls.Remove(last);
        calls.Add([&](int later) { seen.push_back("added " + std::to_string(later)); });
    });
    calls.Add([&](int value) { seen.push_back("second " + std::to_string(value)); });
    last = calls.Add([&](int) { seen.push_back("removed"); });
    // An empty callback is not listed and yields 0, so 0 never names a listed one here.
    EXPECT_EQ(calls.Add(nullptr), 0u);

    calls.Invoke(1);
    EXPECT_THAT(seen, ElementsAre("first 1", "second 1"));
    // First, second and the one added during the invoke; the removed one is gone.
    EXPECT_EQ(calls.Count(), 3u);

    seen.clear();
    // The first callback adds another entry on this run too, but it waits, so "added 2" appears
    // once.
    calls.Invoke(2);
    EXPECT_THAT(seen, ElementsAre("first 2", "second 2", "added 2"));
    calls.Clear();
    calls.Invoke(3);
    EXPECT_EQ(calls.Count(), 0u);
    EXPECT_THAT(seen, ElementsAre("first 2", "second 2", "added 2"));
}

TEST(CallbacksTest, ACallbackMayInvokeTheListAgainAndRemoveItselfOnTheWay) {
    Calls calls;
    std::vector<std::string> seen;
    Calls::Id outer = 0;
    outer = calls.Add([&](int depth) {
        seen.push_back("outer " + std::to_string(depth));
        if (depth == 0) {
            calls.Remove(outer);
            // The outer callback is already removed, so the nested invoke reaches only the inner
            // one. The interrupted pass then goes on with depth 0.
            calls.Invoke(1);
        }
    });
    calls.Add([&](int depth) { seen.push_back("inner " + std::to_string(depth)); });

    calls.Invoke(0);
    EXPECT_THAT(seen, ElementsAre("outer 0", "inner 1", "inner 0"));
    EXPECT_EQ(calls.Count(), 1u);
}

TEST(CallbacksTest, ACallbackThatDestroysTheListEndsTheInvokeWithoutTouchingIt) {
    auto calls = std::make_unique<Calls>();
    std::vector<std::string> seen;
    calls->Add([&](int) {
        calls->Add([&](int) { seen.push_back("never listed"); });
        calls.reset();
        // Runs after the list is gone and still uses a capture, so the running function object
        // must outlive its list.
        seen.push_back("destroyed its list");
    });
    calls->Add([&](int) { seen.push_back("after"); });

    calls->Invoke(0);
    EXPECT_FALSE(calls);
    EXPECT_THAT(seen, ElementsAre("destroyed its list"));
}

}  // namespace
}  // namespace ui_test
