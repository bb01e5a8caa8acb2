// The bus's typed forms: they share the untyped lists and rules, and hand each
// handler its event's record, or nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Tracked.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRecords.h"

namespace VX::Managers::Events {
namespace {

// Drives an EventManager through the typed Listen, Raise, Unlisten and IsListed, mixed with the
// untyped Register, InvokeEvent, Unregister and GetCallbacks. Listeners write text into the
// fixture's shared log, so one comparison shows which handlers ran, in what order and with what
// record. The static assertions fix at compile time which record belongs to an event and which
// handler signatures it accepts. The tests then cover listing during a raise, targets that die,
// removal, the sweep at level finish, and records that are absent, of another kind or derived.
static_assert(std::is_same_v<RecordOf<EventTypes::IncomeSignal>, FloatArgs>);
static_assert(std::is_same_v<RecordOf<EventTypes::LevelStart>, IntArgs>);
static_assert(std::is_same_v<RecordOf<EventTypes::CurrencyEarned>, CurrencyArgs>);
static_assert(std::is_same_v<RecordOf<EventTypes::LevelLoaded>, LevelLoadedArgs>);
static_assert(std::is_same_v<RecordOf<EventTypes::OnHoldStart>, Vector3Args>);
static_assert(std::is_same_v<RecordOf<EventTypes::LevelFail>, NoRecord>);
// A handler may take the event's own record or nothing at all. One that asks for another event's
// record, or for a record where the event has none, is turned down at compile time.
static_assert(HandlerOf<EventTypes::IncomeSignal, const FloatArgs&>);
static_assert(HandlerOf<EventTypes::IncomeSignal>);
static_assert(!HandlerOf<EventTypes::IncomeSignal, IntArgs&>);
static_assert(!HandlerOf<EventTypes::LevelFail, FloatArgs&>);

using Calls = std::vector<std::string>;

/// A component-like listener with one handler of each form; each logs its name and what it got.
struct Listener : engine::Tracked {
    Listener(std::string name, Calls* log) : name(std::move(name)), log(log) {}

    // std::to_string writes six decimals, so a value of 2.5 is logged as "a 2.500000".
    void Typed(const FloatArgs& args) { log->push_back(name + " " + std::to_string(args.value)); }
    // The pointer form still runs when the raise has no fitting record, and tells the cases apart
    // by null.
    void Optional(const FloatArgs* args) {
        if (args == nullptr) {
            log->push_back(name + " none");
        } else {
            log->push_back(name + " " + std::to_string(args->value));
        }
    }
    void Bare() { log->push_back(name); }
    void Untyped(EventArgs* args) {
        log->push_back(name + (args == nullptr ? " untyped" : " untyped record"));
    }

    std::string name;
    // Not owned: it points at the fixture's log, which has to outlive the listener.
    Calls* log;
};

class EventManagerTypedTest : public ::testing::Test {
  protected:
    EventManagerTypedTest() { bus.Initialize(); }

    std::unique_ptr<Listener> Make(std::string name) {
        return std::make_unique<Listener>(std::move(name), &calls);
    }

    EventManager bus;
    // All listeners from Make write here, so the entries of different listeners form one sequence
    // in call order.
    Calls calls;
};

constexpr EventTypes income = EventTypes::IncomeSignal;

TEST_F(EventManagerTypedTest, ATypedRaiseReachesTypedAndUntypedListenersInListingOrder) {
    auto a = Make("a");
    auto b = Make("b");
    bus.Listen<income>(a.get(), &Listener::Typed, false);
    bus.Register(income, SimpleCallback(b.get(), &Listener::Untyped), false);
    bus.Listen<income>(b.get(), &Listener::Bare, false);
    // Being automatic does not change a listing's place: this one was listed last and is called
    // last.
    bus.Listen<income>(a.get(), &Listener::Optional, true);

    FloatArgs args(2.5F);
    bus.Raise<income>(args);
    EXPECT_EQ(calls, (Calls{"a 2.500000", "b untyped record", "b", "a 2.500000"}));

    // The untyped raise of the same record is delivered to the same list in the same way.
    calls.clear();
    bus.InvokeEvent(income, &args);
    EXPECT_EQ(calls, (Calls{"a 2.500000", "b untyped record", "b", "a 2.500000"}));

    calls.clear();
    bus.Listen<EventTypes::LevelFail>(a.get(), &Listener::Bare, false);
    bus.Register(EventTypes::LevelFail, SimpleCallback(b.get(), &Listener::Untyped), false);
    // LevelFail has no record, so the raise takes no argument and the untyped listener gets null.
    bus.Raise<EventTypes::LevelFail>();
    EXPECT_EQ(calls, (Calls{"a", "b untyped"}));
}

TEST_F(EventManagerTypedTest, ListenersAddedDuringATypedRaiseWaitForTheNextOne) {
    auto late = Make("late");
    struct Adder : engine::Tracked {
        EventManager* bus = nullptr;
        Listener* late = nullptr;
        void Add(const FloatArgs&) { bus->Listen<income>(late, &Listener::Typed, false); }
    } adder;
    adder.bus = &bus;
    adder.late = late.get();
    bus.Listen<income>(&adder, &Adder::Add, false);

    FloatArgs args(1.0F);
    bus.Raise<income>(args);
    EXPECT_EQ(calls, Calls{});
    // This raise reaches the listing of late added by the first one. It also adds a second, which
    // again has to wait, so the log holds one entry and not two.
    bus.Raise<income>(args);
    EXPECT_EQ(calls, Calls{"late 1.000000"});
}

TEST_F(EventManagerTypedTest, ATypedListenerOnADestroyedTargetIsSkippedAndDropped) {
    auto gone = Make("gone");
    auto doomed = Make("doomed");
    auto kept = Make("kept");
    bus.Listen<income>(gone.get(), &Listener::Typed, false);
    // Destroyed by an earlier listener of the same raise.
    struct Destroyer : engine::Tracked {
        std::unique_ptr<Listener>* victim = nullptr;
        // Resets the test's own pointer, so the target is freed while its listing still lies ahead
        // in the running raise.
        void Destroy() { victim->reset(); }
    } destroyer;
    destroyer.victim = &doomed;
    bus.Listen<income>(&destroyer, &Destroyer::Destroy, false);
    bus.Listen<income>(doomed.get(), &Listener::Typed, false);
    bus.Listen<income>(kept.get(), &Listener::Typed, false);
    // One target dies before the raise and another during it, so the bus has to notice both.
    gone.reset();

    FloatArgs args(3.0F);
    bus.Raise<income>(args);
    EXPECT_EQ(calls, Calls{"kept 3.000000"});
    EXPECT_TRUE(bus.IsListed<income>(&destroyer, &Destroyer::Destroy));
    EXPECT_TRUE(bus.IsListed<income>(kept.get(), &Listener::Typed));
    // Four listings went in; the raise that met the two dead targets took theirs off and left
    // destroyer and kept.
    EXPECT_EQ(bus.GetCallbacks(income).size(), 2U);
}

TEST_F(EventManagerTypedTest, UnlistenTakesOffWhatListenListed) {
    auto a = Make("a");
    auto b = Make("b");
    bus.Listen<income>(a.get(), &Listener::Typed, false);
    bus.Listen<income>(b.get(), &Listener::Typed, false);
    bus.Listen<income>(a.get(), &Listener::Typed, false);
    // A typed listing is equal to a SimpleCallback made from the same target and method, so
    // untyped code can find it and take it off.
    EXPECT_EQ(bus.GetCallbacks(income)[0], SimpleCallback(a.get(), &Listener::Typed));

    // The last listing goes, as with Unregister; the other handler of the same target stays.
    bus.Listen<income>(a.get(), &Listener::Bare, false);
    // The list is a Typed, b Typed, a Typed, a Bare. Without the last Typed of a, the calls are a,
    // b, a; had the first one gone, b would come before a.
    bus.Unlisten<income>(a.get(), &Listener::Typed);
    FloatArgs args(1.0F);
    bus.Raise<income>(args);
    EXPECT_EQ(calls, (Calls{"a 1.000000", "b 1.000000", "a"}));

    bus.Unlisten<income>(a.get(), &Listener::Typed);
    // No Typed listing of a is left by now, so this call must change nothing.
    bus.Unlisten<income>(a.get(), &Listener::Typed);
    EXPECT_FALSE(bus.IsListed<income>(a.get(), &Listener::Typed));
    EXPECT_TRUE(bus.IsListed<income>(a.get(), &Listener::Bare));
    bus.Unregister(income, SimpleCallback(a.get(), &Listener::Bare));
    EXPECT_EQ(bus.GetCallbacks(income), (std::vector{SimpleCallback(b.get(), &Listener::Typed)}));
}

TEST_F(EventManagerTypedTest, AnAutomaticTypedListenerGoesAtTheSweep) {
    auto a = Make("a");
    auto b = Make("b");
    bus.Listen<income>(a.get(), &Listener::Typed, true);
    bus.Listen<income>(b.get(), &Listener::Typed, false);
    ASSERT_EQ(bus.autoUnregisterEvents.size(), 1U);
    EXPECT_EQ(bus.autoUnregisterEvents[0].callback, SimpleCallback(a.get(), &Listener::Typed));

    // The sweep comes with LevelFinish, yet it takes the automatic listing off another event's
    // list. The listing of b was not automatic and stays.
    bus.Raise<EventTypes::LevelFinish>();
    EXPECT_EQ(bus.GetCallbacks(income), (std::vector{SimpleCallback(b.get(), &Listener::Typed)}));
    EXPECT_TRUE(bus.autoUnregisterEvents.empty());
}

TEST_F(EventManagerTypedTest, AnUntypedRaiseWithoutTheRecordFailsAReferenceAndNullsAPointer) {
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    bus.Listen<income>(a.get(), &Listener::Optional, false);
    bus.Listen<income>(b.get(), &Listener::Typed, false);
    bus.Listen<income>(c.get(), &Listener::Bare, false);
    // A real record, but not the one IncomeSignal carries, so typed handlers must treat it like no
    // record.
    IntArgs wrong(4);
    const struct {
        const char* name;
        EventArgs* args;
    } cases[] = {{"no record", nullptr}, {"another kind", &wrong}};
    for (const auto& raise : cases) {
        SCOPED_TRACE(raise.name);
        calls.clear();
        // The error ends the raise at the reference and reaches the raiser.
        EXPECT_THROW(bus.InvokeEvent(income, raise.args), NullReferenceError);
        // Optional ran with null, then Typed threw, so the listener after it was not called. The
        // second pass logs the same, which shows that the error left the listings in place.
        EXPECT_EQ(calls, Calls{"a none"});
    }
}

/// A record of a kind derived from the event's: the typed handler still reads it.
struct TaggedFloatArgs : FloatArgs {
    using FloatArgs::FloatArgs;
};

TEST_F(EventManagerTypedTest, AHandlerReadsARecordOfADerivedKind) {
    auto a = Make("a");
    bus.Listen<income>(a.get(), &Listener::Typed, false);
    bus.Listen<income>(a.get(), &Listener::Optional, false);
    TaggedFloatArgs tagged(0.5F);
    bus.InvokeEvent(income, &tagged);
    EXPECT_EQ(calls, (Calls{"a 0.500000", "a 0.500000"}));
}

}  // namespace
}  // namespace VX::Managers::Events
