// Raise cost of the event bus against a plain loop over std::function and two
// signal libraries, with listeners doing the same small work on every side.
#include <benchmark/benchmark.h>

#include <sigc++/sigc++.h>
#include <boost/signals2.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/base/Tracked.h"
#include "framework/events/EventManager.h"

namespace {

using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventManager;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::FloatArgs;
using VX::Managers::Events::IntArgs;
using VX::Managers::Events::SimpleCallback;

// Measures what one raise costs with 1, 10 or 100 listeners that add the event's value to a total.
// RaiseOnBus lists them on the bus in the way its template arguments select and times only the
// raises; the std::function, Boost.Signals2 and sigc++ benchmarks do the same with plain Counters.
// Two more use Swapper, whose callback edits the listener list, once inside a raise and once by
// direct calls, so comparing them shows what the raise adds. A total is passed to DoNotOptimize at
// the end so that the summing counts as used.
constexpr EventTypes raised = EventTypes::IncomeSignal;

/// OnRecord is the typed listener's form of the same work.
struct Counter {
    std::int64_t total = 0;
    // The cast is unchecked: whoever raises the event must pass an IntArgs, as the untyped loops
    // below do.
    void OnEvent(EventArgs* args) { total += static_cast<IntArgs*>(args)->value; }
    void OnRecord(const FloatArgs& args) { total += static_cast<std::int64_t>(args.value); }
};

// Does the same work as Counter and differs only in its base, so the gap between
// BM_BusTrackedTargets and BM_BusBound is the cost of tracked targets.
struct TrackedCounter : engine::Tracked {
    std::int64_t total = 0;
    void OnEvent(EventArgs* args) { total += static_cast<IntArgs*>(args)->value; }
    void OnRecord(const FloatArgs& args) { total += static_cast<std::int64_t>(args.value); }
};

/// Takes itself off the event and lists its partner instead, so the list keeps its length and
/// every raise is disturbed by every callback.
struct Swapper {
    EventManager* bus = nullptr;
    Swapper* partner = nullptr;
    std::int64_t total = 0;
    void OnEvent(EventArgs* args) {
        total += static_cast<IntArgs*>(args)->value;
        bus->Unregister(raised, SimpleCallback(this, &Swapper::OnEvent));
        bus->Register(raised, SimpleCallback(partner, &Swapper::OnEvent), false);
    }
};

// range(0) is the number given by Arg where the benchmark is registered.
int Listeners(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

/// How the listeners are listed: the method given at run time, fixed at compile time
/// (SimpleCallback::Bind), or through the typed forms, which also raise typed.
enum class Binding { RunTime, Bound, Typed };

// The choice of binding is made at compile time, so the timed loops contain no test for it.
template <class Listener, Binding binding>
void RaiseOnBus(benchmark::State& state) {
    EventManager bus;
    bus.Initialize();
    // Created at full size and never grown, because the callbacks hold the listeners' addresses.
    std::deque<Listener> listeners(static_cast<std::size_t>(Listeners(state)));
    for (Listener& listener : listeners) {
        if constexpr (binding == Binding::Typed) {
            bus.Listen<raised>(&listener, &Listener::OnRecord, false);
        } else {
            bus.Register(raised,
                         binding == Binding::Bound
                             ? SimpleCallback::Bind<&Listener::OnEvent>(&listener)
                             : SimpleCallback(&listener, &Listener::OnEvent),
                         false);
        }
    }
    if constexpr (binding == Binding::Typed) {
        // The typed form carries a float and the untyped one an int; both add 1 per call, the
        // typed one after a conversion to integer.
        FloatArgs args(1.0F);
        for (auto _ : state) {
            bus.Raise<raised>(args);
        }
    } else {
        IntArgs args(1);
        for (auto _ : state) {
            bus.InvokeEvent(raised, &args);
        }
    }
    benchmark::DoNotOptimize(listeners.front().total);
}

void BM_Bus(benchmark::State& state) {
    RaiseOnBus<Counter, Binding::RunTime>(state);
}
void BM_BusBound(benchmark::State& state) {
    RaiseOnBus<Counter, Binding::Bound>(state);
}
void BM_BusTrackedTargets(benchmark::State& state) {
    RaiseOnBus<TrackedCounter, Binding::Bound>(state);
}
void BM_BusTyped(benchmark::State& state) {
    RaiseOnBus<Counter, Binding::Typed>(state);
}
void BM_BusTypedTrackedTargets(benchmark::State& state) {
    RaiseOnBus<TrackedCounter, Binding::Typed>(state);
}

/// A bus whose listeners each swap themselves for a partner when called.
struct SwappingBus {
    // Both vectors get their full size here, before any address is taken. Growing them later, or
    // copying the whole struct, would leave pointers to the old elements.
    explicit SwappingBus(std::size_t count) : listed(count), partners(count) {
        bus.Initialize();
        for (std::size_t index = 0; index < count; ++index) {
            // The two of a pair point at each other, so after two swaps the first one is listed
            // again.
            listed[index] = Swapper{&bus, &partners[index]};
            partners[index] = Swapper{&bus, &listed[index]};
            bus.Register(raised, SimpleCallback(&listed[index], &Swapper::OnEvent), false);
        }
    }
    EventManager bus;
    std::vector<Swapper> listed;
    std::vector<Swapper> partners;
};

void BM_BusEveryCallbackSwapsItself(benchmark::State& state) {
    SwappingBus swapping(static_cast<std::size_t>(Listeners(state)));
    IntArgs args(1);
    for (auto _ : state) {
        swapping.bus.InvokeEvent(raised, &args);
    }
    benchmark::DoNotOptimize(swapping.listed.front().total);
}

/// The same list changes made by hand, with no raise around them.
void BM_BusSwapsWithoutARaise(benchmark::State& state) {
    SwappingBus swapping(static_cast<std::size_t>(Listeners(state)));
    IntArgs args(1);
    bool flip = false;
    for (auto _ : state) {
        // Calling the listed half leaves the partners registered, so the next iteration has to
        // call the partners. Without the flip, the second round would unregister callbacks that
        // are no longer on the bus.
        for (Swapper& swapper : flip ? swapping.partners : swapping.listed) {
            swapper.OnEvent(&args);
        }
        flip = !flip;
    }
    benchmark::DoNotOptimize(swapping.listed.front().total);
}

// The baseline: a fixed list of callbacks, with nothing to look up, track or change during the
// loop.
void BM_FunctionLoop(benchmark::State& state) {
    std::deque<Counter> listeners(static_cast<std::size_t>(Listeners(state)));
    std::vector<std::function<void(EventArgs*)>> callbacks;
    for (Counter& listener : listeners) {
        // The lambda captures only a reference, so what is timed is mostly the indirect call
        // through std::function.
        callbacks.emplace_back([&listener](EventArgs* args) { listener.OnEvent(args); });
    }
    IntArgs args(1);
    for (auto _ : state) {
        for (const auto& callback : callbacks) {
            callback(&args);
        }
    }
    benchmark::DoNotOptimize(listeners.front().total);
}

void BM_Signals2(benchmark::State& state) {
    std::deque<Counter> listeners(static_cast<std::size_t>(Listeners(state)));
    // Declared after the listeners, so it is destroyed before the objects its slots refer to. This
    // default signal type locks a mutex, so its times include the price of thread safety.
    boost::signals2::signal<void(EventArgs*)> signal;
    for (Counter& listener : listeners) {
        signal.connect([&listener](EventArgs* args) { listener.OnEvent(args); });
    }
    IntArgs args(1);
    for (auto _ : state) {
        signal(&args);
    }
    benchmark::DoNotOptimize(listeners.front().total);
}

void BM_Sigc(benchmark::State& state) {
    std::deque<Counter> listeners(static_cast<std::size_t>(Listeners(state)));
    sigc::signal<void(EventArgs*)> signal;
    for (Counter& listener : listeners) {
        // Counter does not derive from sigc::trackable, so the slot is not disconnected by itself
        // when a listener dies; here the signal goes first.
        signal.connect(sigc::mem_fun(listener, &Counter::OnEvent));
    }
    IntArgs args(1);
    for (auto _ : state) {
        signal.emit(&args);
    }
    benchmark::DoNotOptimize(listeners.front().total);
}

}  // namespace

// Comparing 1 with 100 listeners separates the fixed cost of a raise from the cost per listener.
// All benchmarks use the same counts, so their rows can be set side by side.
BENCHMARK(BM_Bus)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusBound)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusTrackedTargets)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusTyped)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusTypedTrackedTargets)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusEveryCallbackSwapsItself)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusSwapsWithoutARaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_FunctionLoop)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_Sigc)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
