// The bus's delivery rules: order, snapshots under re-entrant changes, nested
// raises, errors, the sweep of automatic listeners and the stationary channel.
#include "framework/events/EventManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VX::Managers::Events {
namespace {

using Calls = std::vector<std::string>;

/// A listener that logs its name and then does whatever the test gives it to do.
struct Probe {
    std::string name;
    // Points at the fixture's call list and is not owned; it must be set before the probe runs.
    Calls* log = nullptr;
    // Optional; an empty function means the probe only logs.
    std::function<void(EventArgs*)> then;
    // Lets an action act on the first call only, which keeps re-entrant tests from recursing
    // forever.
    int runs = 0;

    // Counts and logs before acting, so a probe that throws still appears in the log and its
    // action sees runs == 1 on the first call.
    void Run(EventArgs* args) {
        ++runs;
        log->push_back(name);
        if (then) {
            then(args);
        }
    }
    // Made anew on each call; callbacks of the same probe compare equal, so a fresh one can
    // unregister an earlier one.
    SimpleCallback Callback() { return SimpleCallback(this, &Probe::Run); }
};

// Unlike Probe, this derives from engine::Tracked, which is what lets the bus notice that a
// listener has been destroyed and skip its callback.
struct Listener : engine::Tracked {
    Calls* log = nullptr;
    std::string name;
    void OnEvent(EventArgs* /*args*/) { log->push_back(name); }
};

// Gives each test an initialized bus and one shared call log. Probes are made and listed through
// Make and On, and Raise and RunStationary return the names called, in order, for comparison with
// the expected sequence.
class EventManagerTest : public ::testing::Test {
  protected:
    EventManagerTest() { bus.Initialize(); }

    // Creates a probe without listing it, for tests that register it later, on the stationary
    // channel, or not at all.
    Probe& Make(std::string name) {
        return probes.emplace_back(Probe{std::move(name), &calls, {}});
    }
    /// Makes a probe and lists it on `eventType`.
    Probe& On(EventTypes eventType, std::string name, bool autoUnregister = false) {
        Probe& probe = Make(std::move(name));
        bus.Register(eventType, probe.Callback(), autoUnregister);
        return probe;
    }
    // Starts from an empty log, so the result holds this raise alone, nested raises included. When
    // a listener throws nothing is returned, so the error tests clear and read the log themselves.
    Calls Raise(EventTypes eventType, EventArgs* args = nullptr) {
        calls.clear();
        bus.InvokeEvent(eventType, args);
        return calls;
    }
    Calls RunStationary(Vector3Args* args = nullptr) {
        calls.clear();
        bus.RunOnStationary(args);
        return calls;
    }
    // Equals the callback that Initialize lists, so expected lists can name the sweep.
    SimpleCallback Sweep() { return SimpleCallback(&bus, &EventManager::AutoUnregister); }

    // Returns a copy, which later changes to the bus do not alter.
    std::vector<SimpleCallback> Listed(EventTypes eventType) const {
        return bus.GetCallbacks(eventType);
    }

    EventManager bus;
    Calls calls;
    // A deque keeps probes in place, since callbacks point at them.
    std::deque<Probe> probes;
};

constexpr EventTypes start = EventTypes::LevelStart;
constexpr EventTypes fail = EventTypes::LevelFail;

TEST_F(EventManagerTest, InitializeListsOnlyTheSweepOnFinishAndRestart) {
    // Listings on both channels before the second Initialize show that it empties them rather than
    // adding to them.
    On(start, "a");
    bus.RegisterOnStationary(Make("s").Callback(), false);
    bus.Initialize();
    for (std::size_t index = 0; index < EventTypesCount; ++index) {
        const auto eventType = static_cast<EventTypes>(index);
        SCOPED_TRACE(EventTypesName(eventType));
        const bool swept =
            eventType == EventTypes::LevelFinish || eventType == EventTypes::LevelRestart;
        EXPECT_EQ(Listed(eventType), swept ? std::vector{Sweep()} : std::vector<SimpleCallback>{});
    }
    EXPECT_TRUE(bus.GetStationaryCallbacks().empty());
}

TEST_F(EventManagerTest, RaiseCallsEveryListingInOrderWithTheSameRecord) {
    std::vector<EventArgs*> seen;
    for (const char* name : {"a", "b", "c"}) {
        On(start, name).then = [&](EventArgs* args) { seen.push_back(args); };
    }
    // Listed twice, runs twice.
    bus.Register(start, probes[1].Callback(), false);
    On(fail, "other");

    IntArgs record(7);
    // The second pass raises with no record at all; the bus must hand the null on to the
    // listeners.
    for (EventArgs* args : {static_cast<EventArgs*>(&record), static_cast<EventArgs*>(nullptr)}) {
        seen.clear();
        EXPECT_EQ(Raise(start, args), (Calls{"a", "b", "c", "b"}));
        EXPECT_EQ(seen, std::vector<EventArgs*>(4, args));
    }
    EXPECT_EQ(Raise(EventTypes::OnPause), Calls{});
}

TEST_F(EventManagerTest, UnregisterRemovesTheLastEqualListingOnly) {
    Probe& a = On(start, "a");
    On(start, "b");
    bus.Register(start, a.Callback(), false);
    Probe& stranger = Make("stranger");

    // Neither call has a match: the stranger is listed nowhere, and a is not listed on this event.
    // Both must leave the lists alone.
    bus.Unregister(start, stranger.Callback());
    bus.Unregister(fail, a.Callback());
    EXPECT_EQ(Raise(start), (Calls{"a", "b", "a"}));

    // A newly made callback equal to the listed one is enough.
    bus.Unregister(start, SimpleCallback(&a, &Probe::Run));
    // From a, b, a the last entry goes, leaving a, b; removing the first match would have left b,
    // a.
    EXPECT_EQ(Raise(start), (Calls{"a", "b"}));
    bus.Unregister(start, a.Callback());
    // One call too many: a is already gone by now, and b must survive it.
    bus.Unregister(start, a.Callback());
    EXPECT_EQ(Raise(start), (Calls{"b"}));
}

TEST_F(EventManagerTest, RemovalDuringARaiseTakesEffectFromTheNextRaise) {
    struct Case {
        std::size_t remover;
        std::size_t removed;
        Calls next;
    };
    const Case cases[] = {
        {0, 0, {"b", "c"}},  // itself
        {0, 2, {"a", "b"}},  // one not reached yet
        {2, 0, {"b", "c"}},  // one already called
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remover << " removes " << c.removed);
        // Each case starts from empty lists. The bus is reset before the probes are destroyed, so
        // it holds no callbacks to dead probes.
        bus.Initialize();
        probes.clear();
        for (const char* name : {"a", "b", "c"}) {
            On(start, name);
        }
        Probe& victim = probes[c.removed];
        probes[c.remover].then = [&](EventArgs*) { bus.Unregister(start, victim.Callback()); };
        // All three run in every case: in the second, c is removed while a runs and is still
        // called.
        EXPECT_EQ(Raise(start), (Calls{"a", "b", "c"}));
        // Cleared so that the next raise shows only the effect of the removal already made.
        probes[c.remover].then = nullptr;
        EXPECT_EQ(Raise(start), c.next);
    }
}

TEST_F(EventManagerTest, RegistrationDuringARaiseIsFirstCalledByTheNextRaise) {
    Probe& late = Make("late");
    Probe& a = On(start, "a");
    On(start, "b");
    a.then = [&](EventArgs*) {
        if (a.runs == 1) {
            bus.Register(start, late.Callback(), false);
        }
    };
    EXPECT_EQ(Raise(start), (Calls{"a", "b"}));
    EXPECT_EQ(Raise(start), (Calls{"a", "b", "late"}));
}

TEST_F(EventManagerTest, NestedRaiseRunsToCompletionFirst) {
    Probe& a = On(start, "a");
    On(start, "b");
    On(fail, "x");
    a.then = [&](EventArgs*) { bus.InvokeEvent(fail, nullptr); };
    // The raise of the other event happens inside a, so x is logged before the outer raise moves
    // on to b.
    EXPECT_EQ(Raise(start), (Calls{"a", "x", "b"}));
}

TEST_F(EventManagerTest, NestedRaiseOfTheSameEventSeesTheListAsItIsNow) {
    Probe& added = Make("added");
    Probe& a = On(start, "a");
    Probe& b = On(start, "b");
    On(start, "c");
    a.then = [&](EventArgs*) {
        // The inner raise calls a again with runs at 2; without this check it would recurse
        // without end.
        if (a.runs == 1) {
            bus.Register(start, added.Callback(), false);
            // The list goes from a, b, c, added to a, c, added before the inner raise starts.
            bus.Unregister(start, b.Callback());
            bus.InvokeEvent(start, nullptr);
        }
    };
    // The inner raise has the new list; the outer one finishes its own snapshot.
    EXPECT_EQ(Raise(start), (Calls{"a", "a", "c", "added", "b", "c"}));
    EXPECT_EQ(Raise(start), (Calls{"a", "c", "added"}));
}

TEST_F(EventManagerTest, ChangesByANestedRaiseSpareTheOuterSnapshot) {
    Probe& a = On(start, "a");
    Probe& b = On(start, "b");
    Probe& x = On(fail, "x");
    a.then = [&](EventArgs*) { bus.InvokeEvent(fail, nullptr); };
    // The removal comes from a listener of another event, two levels deep, while the raise of the
    // first event is still at a.
    x.then = [&](EventArgs*) { bus.Unregister(start, b.Callback()); };
    EXPECT_EQ(Raise(start), (Calls{"a", "x", "b"}));
    EXPECT_EQ(Raise(start), (Calls{"a", "x"}));
}

TEST_F(EventManagerTest, AnErrorEndsTheRaiseAndReachesTheRaiser) {
    On(start, "a");
    Probe& b = On(start, "b");
    On(start, "c");
    b.then = [](EventArgs*) { throw std::runtime_error("broken listener"); };
    const std::vector<SimpleCallback> before = Listed(start);

    calls.clear();
    EXPECT_THROW(bus.InvokeEvent(start, nullptr), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    // Cutting a raise short must not cost any listener its place, not even the one that threw.
    EXPECT_EQ(Listed(start), before);

    b.then = nullptr;
    // The bus must be fully usable after an error, with the next raise starting again from the
    // first listener.
    EXPECT_EQ(Raise(start), (Calls{"a", "b", "c"}));
}

TEST_F(EventManagerTest, ChangesMadeBeforeAnErrorStay) {
    Probe& a = On(start, "a");
    Probe& b = On(start, "b");
    Probe& c = On(start, "c");
    Probe& late = Make("late");
    a.then = [&](EventArgs*) {
        bus.Unregister(start, c.Callback());
        bus.Register(start, late.Callback(), false);
    };
    b.then = [](EventArgs*) { throw std::runtime_error("broken listener"); };

    EXPECT_THROW(bus.InvokeEvent(start, nullptr), std::runtime_error);
    // Nothing is rolled back: c stays removed and late stays added, although the raise ended at b.
    EXPECT_EQ(Listed(start), (std::vector{a.Callback(), b.Callback(), late.Callback()}));
}

TEST_F(EventManagerTest, AnErrorInANestedRaiseEndsTheOuterRaiseToo) {
    Probe& a = On(start, "a");
    On(start, "b");
    On(fail, "x").then = [](EventArgs*) { throw std::runtime_error("broken listener"); };
    On(fail, "y");
    a.then = [&](EventArgs*) { bus.InvokeEvent(fail, nullptr); };

    calls.clear();
    EXPECT_THROW(bus.InvokeEvent(start, nullptr), std::runtime_error);
    // x throws out of the inner raise and through a, so neither y nor b is reached.
    EXPECT_EQ(calls, (Calls{"a", "x"}));
    EXPECT_EQ(Listed(start).size(), 2U);
    EXPECT_EQ(Listed(fail).size(), 2U);
}

TEST_F(EventManagerTest, InitializeDuringARaiseLetsTheRaiseFinish) {
    Probe& a = On(start, "a");
    On(start, "b");
    a.then = [&](EventArgs*) { bus.Initialize(); };
    // b is called although its listing was cleared while a ran.
    EXPECT_EQ(Raise(start), (Calls{"a", "b"}));
    EXPECT_EQ(Raise(start), Calls{});
    // The reset also puts the sweep back, so automatic removal keeps working afterwards.
    EXPECT_EQ(Listed(EventTypes::LevelFinish), std::vector{Sweep()});
}

TEST_F(EventManagerTest, SweepTakesOffEveryAutomaticListener) {
    for (EventTypes trigger : {EventTypes::LevelFinish, EventTypes::LevelRestart}) {
        SCOPED_TRACE(EventTypesName(trigger));
        bus.Initialize();
        probes.clear();
        Probe& keep = On(start, "keep");
        On(start, "temporary", true);
        On(fail, "temporary", true);
        bus.RegisterOnStationary(Make("stationary").Callback(), true);
        Probe& stays = Make("stays");
        bus.RegisterOnStationary(stays.Callback(), false);
        // Listed on the very event that triggers the sweep, so its listing is removed during the
        // raise that is about to call it.
        On(trigger, "finishing", true);
        Probe& lasting = On(trigger, "lasting");

        // The sweep is listed first, yet every listener of this raise still runs.
        EXPECT_EQ(Raise(trigger), (Calls{"finishing", "lasting"}));
        EXPECT_EQ(Listed(start), std::vector{keep.Callback()});
        EXPECT_TRUE(Listed(fail).empty());
        // The sweep itself is not automatic and must stay, or the next finish or restart would
        // remove nothing.
        EXPECT_EQ(Listed(trigger), (std::vector{Sweep(), lasting.Callback()}));
        EXPECT_EQ(bus.GetStationaryCallbacks(), std::vector{stays.Callback()});
        // Ordinary events and the stationary channel keep their removal duties in separate lists;
        // a sweep has to empty both.
        EXPECT_TRUE(bus.autoUnregisterEvents.empty());
        EXPECT_TRUE(bus.fastEvents.empty());
    }
}

TEST_F(EventManagerTest, SweepRemovesOnlyListingsThatAreStillThere) {
    // Unregistered by hand: the duty finds nothing.
    Probe& gone = On(start, "gone", true);
    bus.Unregister(start, gone.Callback());
    // Unregistered by hand and registered again for good: the duty takes the new listing.
    Probe& back = On(fail, "back", true);
    bus.Unregister(fail, back.Callback());
    On(fail, "other");
    bus.Register(fail, back.Callback(), false);
    // Listed twice, one duty: one listing goes, the last one.
    Probe& twice = On(EventTypes::OnPause, "twice");
    On(EventTypes::OnPause, "between");
    bus.Register(EventTypes::OnPause, twice.Callback(), true);
    // Two listings were unregistered by hand, yet their duties remain: Unregister leaves this list
    // alone, and the sweep must cope with the leftovers.
    EXPECT_EQ(bus.autoUnregisterEvents.size(), 3U);

    Raise(EventTypes::LevelFinish);
    EXPECT_EQ(Raise(start), Calls{});
    // The new listing of back was made with false, but the old duty matches by callback and takes
    // it.
    EXPECT_EQ(Raise(fail), Calls{"other"});
    // From twice, between, twice the single duty removes the last entry, as Unregister does.
    EXPECT_EQ(Raise(EventTypes::OnPause), (Calls{"twice", "between"}));
}

TEST_F(EventManagerTest, StationaryChannelIsSeparateFromTheOnStationaryEvent) {
    On(EventTypes::OnStationary, "event");
    Probe& channel = Make("channel");
    bus.RegisterOnStationary(channel.Callback(), false);
    Vector3Args position(1.0F, 2.0F, 3.0F);
    EventArgs* seen = nullptr;
    channel.then = [&](EventArgs* args) { seen = args; };

    EXPECT_EQ(Raise(EventTypes::OnStationary, &position), Calls{"event"});
    EXPECT_EQ(RunStationary(&position), Calls{"channel"});
    EXPECT_EQ(seen, &position);

    // Unregistering on one side leaves the other.
    bus.Unregister(EventTypes::OnStationary, channel.Callback());
    // probes[0] is the event's probe, which is not listed on the channel, so this call and the one
    // before it both find nothing to remove.
    bus.UnregisterOnStationary(probes[0].Callback());
    EXPECT_EQ(Raise(EventTypes::OnStationary), Calls{"event"});
    EXPECT_EQ(RunStationary(), Calls{"channel"});
}

TEST_F(EventManagerTest, StationaryChannelRunsFromASnapshot) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    Probe& late = Make("late");
    bus.RegisterOnStationary(a.Callback(), false);
    bus.RegisterOnStationary(b.Callback(), false);
    a.then = [&](EventArgs*) {
        if (a.runs == 1) {
            bus.UnregisterOnStationary(b.Callback());
            bus.RegisterOnStationary(late.Callback(), false);
        }
    };
    // b is removed and late added while a runs, yet this run keeps to the list it began with.
    EXPECT_EQ(RunStationary(), (Calls{"a", "b"}));
    EXPECT_EQ(RunStationary(), (Calls{"a", "late"}));
    bus.UnregisterOnStationary(a.Callback());
    bus.UnregisterOnStationary(late.Callback());
    EXPECT_EQ(RunStationary(), Calls{});
}

TEST_F(EventManagerTest, UnregisterOnStationaryDropsTheFirstMatchingDuty) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    bus.RegisterOnStationary(a.Callback(), true);
    bus.RegisterOnStationary(b.Callback(), true);
    // Here the duty goes along with the listing, unlike with Unregister on ordinary events.
    bus.UnregisterOnStationary(b.Callback());
    // An assertion that stops the test, because the next lines index the first element.
    ASSERT_EQ(bus.fastEvents.size(), 1U);
    EXPECT_EQ(bus.fastEvents[0].eventType, EventTypes::OnStationary);
    EXPECT_EQ(bus.fastEvents[0].callback, a.Callback());
    EXPECT_EQ(RunStationary(), Calls{"a"});

    Raise(EventTypes::LevelRestart);
    EXPECT_EQ(RunStationary(), Calls{});
    EXPECT_TRUE(bus.fastEvents.empty());
}

TEST_F(EventManagerTest, DestroyedTrackedListenersAreSkippedAndDropped) {
    auto early = std::make_unique<Listener>();
    auto late = std::make_unique<Listener>();
    auto kept = std::make_unique<Listener>();
    for (auto* listener : {early.get(), late.get(), kept.get()}) {
        listener->log = &calls;
    }
    early->name = "early";
    late->name = "late";
    kept->name = "kept";
    // The callbacks are made while the listeners are alive, since the pointers are reset later and
    // the callbacks are still needed then.
    const SimpleCallback earlyCallback(early.get(), &Listener::OnEvent);
    const SimpleCallback lateCallback(late.get(), &Listener::OnEvent);
    const SimpleCallback keptCallback(kept.get(), &Listener::OnEvent);
    // Destroyed before the raise, and by an earlier callback of the same raise.
    Probe& destroyer = Make("destroyer");
    // Runs in every raise; from the second one on the pointer is already empty and the reset does
    // nothing.
    destroyer.then = [&](EventArgs*) { late.reset(); };
    for (const SimpleCallback& callback :
         {earlyCallback, destroyer.Callback(), lateCallback, keptCallback}) {
        bus.Register(start, callback, false);
        bus.RegisterOnStationary(callback, false);
    }
    early.reset();

    EXPECT_EQ(Raise(start), (Calls{"destroyer", "kept"}));
    // Both dead listeners leave the list without anyone unregistering them, and the survivors keep
    // their order.
    EXPECT_EQ(Listed(start), (std::vector{destroyer.Callback(), keptCallback}));
    EXPECT_EQ(RunStationary(), (Calls{"destroyer", "kept"}));
    EXPECT_EQ(bus.GetStationaryCallbacks(), (std::vector{destroyer.Callback(), keptCallback}));

    // An object that reuses a freed slot is not reached through the stale callbacks.
    Listener successor;
    successor.log = &calls;
    successor.name = "successor";
    bus.Register(start, SimpleCallback(&successor, &Listener::OnEvent), false);
    // Unregistering through a stale callback must find nothing, and above all must not take the
    // successor's listing.
    bus.Unregister(start, earlyCallback);
    bus.Unregister(start, lateCallback);
    EXPECT_EQ(Raise(start), (Calls{"destroyer", "kept", "successor"}));
}

TEST_F(EventManagerTest, ListenerDestroyedDuringNestedRaisesIsDroppedOnce) {
    auto doomed = std::make_unique<Listener>();
    doomed->log = &calls;
    doomed->name = "doomed";
    const SimpleCallback doomedCallback(doomed.get(), &Listener::OnEvent);
    Probe& a = On(start, "a");
    bus.Register(start, doomedCallback, false);
    Probe& c = On(start, "c");
    // The inner raise finds the listener gone while the outer one is still running.
    a.then = [&](EventArgs*) {
        // Only the first call destroys and raises again; the inner call of a just logs.
        if (a.runs == 1) {
            doomed.reset();
            bus.InvokeEvent(start, nullptr);
        }
    };
    // Outer a, then inner a and c, then outer c: doomed is skipped at both levels.
    EXPECT_EQ(Raise(start), (Calls{"a", "a", "c", "c"}));
    // If both raises dropped an entry for the same dead listener, c could be lost here.
    EXPECT_EQ(Listed(start), (std::vector{a.Callback(), c.Callback()}));
}

TEST_F(EventManagerTest, ValuesOutsideTheEnumerationThrow) {
    // One past the last valid value, since valid ones run from 0 to EventTypesCount - 1.
    const auto bad = static_cast<EventTypes>(EventTypesCount);
    Probe& a = Make("a");
    EXPECT_THROW(bus.Register(bad, a.Callback(), true), std::out_of_range);
    // The registration asked for automatic removal, so the value has to be rejected before a duty
    // is recorded, or a later sweep would meet the bad event.
    EXPECT_TRUE(bus.autoUnregisterEvents.empty());
    EXPECT_THROW(bus.Unregister(bad, a.Callback()), std::out_of_range);
    EXPECT_THROW(bus.InvokeEvent(bad, nullptr), std::out_of_range);
}

}  // namespace
}  // namespace VX::Managers::Events
