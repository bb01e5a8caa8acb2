// Counts heap allocations made on the test's own thread while a counter is armed,
// to show that a raise nobody disturbs does not allocate.
#include "framework/events/EventManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

namespace {

// Off unless a test arms it, so the replaced allocator below is plain malloc/free for everyone
// else.
thread_local bool countAllocations = false;
thread_local std::size_t allocationCount = 0;

void* Allocate(std::size_t size) {
    if (countAllocations) {
        ++allocationCount;
    }
    for (;;) {
        if (void* memory = std::malloc(size == 0 ? 1 : size)) {
            return memory;
        }
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateOrNull(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// Every unaligned form is replaced, so no block is freed by an allocator that did not make it.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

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
    allocationCount = 0;
    countAllocations = true;
    bus.InvokeEvent(EventTypes::LevelStart, args);
    countAllocations = false;
    return allocationCount;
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
