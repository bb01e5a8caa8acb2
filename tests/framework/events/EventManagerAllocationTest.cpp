// Counts heap allocations made on the test's own thread while a counter is armed,
// to show that a raise nobody disturbs does not allocate.
#include "framework/events/EventManager.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/AllocationCounter.h"

namespace VX::Managers::Events {
namespace {

struct Counter {
    EventManager* bus = nullptr;
    int calls = 0;
    // What the listener does to the list during the raise.
    enum class Change { None, ListsItselfAnew, AddsMany } change = Change::None;

    void OnEvent(EventArgs* /*args*/) {
        ++calls;
        const SimpleCallback self(this, &Counter::OnEvent);
        if (change == Change::ListsItselfAnew) {
            bus->Unregister(EventTypes::LevelStart, self);
            bus->Register(EventTypes::LevelStart, self, false);
        } else if (change == Change::AddsMany) {
            change = Change::None;
            for (int index = 0; index < 64; ++index) {
                bus->Register(EventTypes::OnPause, self, false);
            }
        }
    }
};

/// Allocations made by one raise of LevelStart.
std::size_t AllocationsOfARaise(EventManager& bus, EventArgs* args) {
    const test_support::AllocationCounter counter;
    bus.InvokeEvent(EventTypes::LevelStart, args);
    return counter.Count();
}

class EventManagerAllocationTest : public ::testing::Test {
  protected:
    EventManagerAllocationTest() {
        bus.Initialize();
        for (Counter& counter : counters) {
            counter.bus = &bus;
            bus.Register(EventTypes::LevelStart, SimpleCallback(&counter, &Counter::OnEvent),
                         false);
        }
    }

    EventManager bus;
    std::array<Counter, 10> counters;
};

TEST_F(EventManagerAllocationTest, AnUndisturbedRaiseAllocatesNothing) {
    IntArgs args(1);
    EXPECT_EQ(AllocationsOfARaise(bus, &args), 0U);
    EXPECT_EQ(AllocationsOfARaise(bus, nullptr), 0U);
    for (const Counter& counter : counters) {
        EXPECT_EQ(counter.calls, 2);
    }
}

TEST_F(EventManagerAllocationTest, ChangesDuringARaiseReuseTheListsRoom) {
    for (Counter& counter : counters) {
        counter.change = Counter::Change::ListsItselfAnew;
    }
    // The first such raise may grow the list; later ones find the room already there.
    AllocationsOfARaise(bus, nullptr);
    EXPECT_EQ(AllocationsOfARaise(bus, nullptr), 0U);
    EXPECT_EQ(bus.GetCallbacks(EventTypes::LevelStart).size(), counters.size());
    for (const Counter& counter : counters) {
        EXPECT_EQ(counter.calls, 2);
    }

    // The count does see a raise whose listener makes the bus grow.
    counters[3].change = Counter::Change::AddsMany;
    EXPECT_GT(AllocationsOfARaise(bus, nullptr), 0U);
}

}  // namespace
}  // namespace VX::Managers::Events
