// Callback identity (what Unregister matches on), calls, and targets that go away.
#include "framework/events/SimpleCallback.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VX::Managers::Events {
namespace {

// Binds SimpleCallback to methods of untracked and tracked objects and to free functions, then
// compares the callbacks, calls them and lets tracked targets die. Handlers leave a trace in a
// list or a counter, which tells which function ran and on which object. A method can be given as
// a constructor argument or as a template argument of Bind, and both ways must act alike.
struct Plain {
    std::vector<std::string> calls;
    void First(EventArgs* /*args*/) { calls.emplace_back("first"); }
    void Second(EventArgs* /*args*/) { calls.emplace_back("second"); }
    // Virtual, so that a callback made from &Plain::Spoken has to end in the override when the
    // object is a Louder.
    virtual void Spoken(EventArgs* /*args*/) { calls.emplace_back("plain"); }
    virtual ~Plain() = default;
};

struct Louder : Plain {
    void Spoken(EventArgs* /*args*/) override { calls.emplace_back("louder"); }
};

struct Listener : engine::Tracked {
    int calls = 0;
    void OnEvent(EventArgs* /*args*/) { ++calls; }
    void Other(EventArgs* /*args*/) {}
};

// A free function has no object to count on, so the count is global and the test that reads it
// first sets it to 0.
int freeCalls = 0;
void CountFree(EventArgs* /*args*/) {
    ++freeCalls;
}
void OtherFree(EventArgs* /*args*/) {}

TEST(SimpleCallbackTest, EqualExactlyWhenTargetAndFunctionMatch) {
    // There are two objects of each type, so a pair can differ in its target alone while the
    // function stays the same.
    Plain one;
    Plain two;
    Listener tracked;
    Listener otherTracked;
    struct Case {
        SimpleCallback left;
        SimpleCallback right;
        bool equal;
    };
    // Rows that mix Bind with the constructor show that the way of binding is no part of a
    // callback's identity.
    const Case cases[] = {
        {{&one, &Plain::First}, {&one, &Plain::First}, true},
        {SimpleCallback::Bind<&Plain::First>(&one), {&one, &Plain::First}, true},
        {SimpleCallback::Bind<&Plain::First>(&one), SimpleCallback::Bind<&Plain::Second>(&one),
         false},
        {SimpleCallback::Bind<&Plain::First>(&two), {&one, &Plain::First}, false},
        {{&one, &Plain::First}, {&one, &Plain::Second}, false},
        {{&one, &Plain::First}, {&two, &Plain::First}, false},
        {{&one, &Plain::Spoken}, {&one, &Plain::Spoken}, true},
        {{&one, &Plain::Spoken}, {&one, &Plain::First}, false},
        {{&tracked, &Listener::OnEvent}, {&tracked, &Listener::OnEvent}, true},
        {SimpleCallback::Bind<&Listener::OnEvent>(&tracked), {&tracked, &Listener::OnEvent}, true},
        {{&tracked, &Listener::OnEvent}, {&tracked, &Listener::Other}, false},
        {{&tracked, &Listener::OnEvent}, {&otherTracked, &Listener::OnEvent}, false},
        {SimpleCallback(&CountFree), SimpleCallback(&CountFree), true},
        {SimpleCallback(&CountFree), SimpleCallback(&OtherFree), false},
        {SimpleCallback(&CountFree), {&one, &Plain::First}, false},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        EXPECT_EQ(c.left == c.right, c.equal) << "case " << index;
        // Compared in both orders, because equality must not depend on which side a callback
        // stands.
        EXPECT_EQ(c.right == c.left, c.equal) << "case " << index;
    }
}

TEST(SimpleCallbackTest, InvokeCallsTheBoundFunction) {
    Louder louder;
    // First is inherited from Plain, so a base method can be bound to a derived object. Invoke
    // returns true when it made the call.
    EXPECT_TRUE(SimpleCallback(&louder, &Plain::First).Invoke(nullptr));
    // Virtual functions dispatch on the target, as a direct call would.
    EXPECT_TRUE(SimpleCallback(static_cast<Plain*>(&louder), &Plain::Spoken).Invoke(nullptr));
    EXPECT_TRUE(SimpleCallback::Bind<&Plain::Second>(&louder).Invoke(nullptr));
    EXPECT_TRUE(SimpleCallback::Bind<&Plain::Spoken>(static_cast<Plain*>(&louder)).Invoke(nullptr));
    EXPECT_EQ(louder.calls, (std::vector<std::string>{"first", "louder", "second", "louder"}));

    freeCalls = 0;
    EXPECT_TRUE(SimpleCallback(&CountFree).Invoke(nullptr));
    EXPECT_EQ(freeCalls, 1);
}

TEST(SimpleCallbackTest, DestroyedTrackedTargetIsGoneAndNeverCalled) {
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound at compile time" : "bound at run time");
        auto listener = std::make_unique<Listener>();
        const SimpleCallback callback =
            bound ? SimpleCallback::Bind<&Listener::OnEvent>(listener.get())
                  : SimpleCallback(listener.get(), &Listener::OnEvent);
        EXPECT_FALSE(callback.IsGone());
        EXPECT_TRUE(callback.Invoke(nullptr));
        EXPECT_EQ(listener->calls, 1);

        // The callback does not keep its target alive. Once the listener is destroyed, IsGone
        // turns true and Invoke returns false without calling.
        listener.reset();
        EXPECT_TRUE(callback.IsGone());
        EXPECT_FALSE(callback.Invoke(nullptr));

        // A new object in the freed slot is not the old target.
        Listener successor;
        EXPECT_FALSE(callback == SimpleCallback(&successor, &Listener::OnEvent));
        EXPECT_FALSE(callback.Invoke(nullptr));
        EXPECT_EQ(successor.calls, 0);
    }
}

TEST(SimpleCallbackTest, NullTargetsAndFunctionsAreRejected) {
    Plain plain;
    // The constructor itself throws, so a bad callback shows up where it is made and not at a
    // later raise. The casts give each null a definite type, which picks the constructor under
    // test.
    EXPECT_THROW(SimpleCallback(static_cast<Plain*>(nullptr), &Plain::First), NullReferenceError);
    EXPECT_THROW(SimpleCallback(&plain, static_cast<void (Plain::*)(EventArgs*)>(nullptr)),
                 NullReferenceError);
    EXPECT_THROW(SimpleCallback(static_cast<SimpleCallback::Function>(nullptr)),
                 NullReferenceError);
}

}  // namespace
}  // namespace VX::Managers::Events
