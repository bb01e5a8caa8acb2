// The waits a Routine can co_await. None of them resumes at once: the earliest a wait
// can end is the runner's next pass.
#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include "engine/time/AsyncOperation.h"
#include "engine/time/Routine.h"

namespace engine {

namespace detail {

/// Shared by every wait: always suspends, describes itself to the routine's runner, yields
/// nothing. Describe writes only the fields its kind uses: the pass reads no others.
template <class Derived>
struct SuspendingWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) noexcept {
        Routine::promise_type& root = *routine.promise().root;
        root.leaf = routine;
        static_cast<Derived*>(this)->Describe(root.wait);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Resumes at the runner's next pass.
struct NextFrame : detail::SuspendingWait<NextFrame> {
    void Describe(detail::Wait& wait) { wait.kind = detail::WaitKind::NextFrame; }
};

namespace detail {

template <WaitKind clock>
struct SecondsWait : SuspendingWait<SecondsWait<clock>> {
    explicit SecondsWait(double seconds) : seconds(seconds) {}
    void Describe(Wait& wait) {
        wait.kind = clock;
        wait.seconds = seconds;
    }
    double seconds;
};

}  // namespace detail

/// Resumes at the first pass where game time has gone `seconds` past the time the wait
/// began; follows the time scale. Zero, negative or NaN seconds wait for the next pass.
using WaitForSeconds = detail::SecondsWait<detail::WaitKind::GameSeconds>;

/// As WaitForSeconds, in real time: ignores the time scale.
using WaitForRealSeconds = detail::SecondsWait<detail::WaitKind::RealSeconds>;

/// Resumes at the first pass where `predicate()` is true; it is called once per pass.
template <class Predicate>
struct WaitUntil : detail::SuspendingWait<WaitUntil<Predicate>> {
    explicit WaitUntil(Predicate predicate) : predicate(std::move(predicate)) {}
    void Describe(detail::Wait& wait) {
        wait.kind = detail::WaitKind::Poll;
        wait.test = [](void* target) {
            return static_cast<bool>((*static_cast<Predicate*>(target))());
        };
        wait.target = &predicate;
    }
    Predicate predicate;
};

/// Resumes at the first pass where the operation is done (an empty one counts as done);
/// holds the operation while waiting.
struct WaitFor : detail::SuspendingWait<WaitFor> {
    explicit WaitFor(std::shared_ptr<AsyncOperation> operation) : operation(std::move(operation)) {}
    void Describe(detail::Wait& wait) {
        wait.kind = detail::WaitKind::Poll;
        wait.test = [](void* target) {
            return target == nullptr || static_cast<AsyncOperation*>(target)->IsDone();
        };
        wait.target = operation.get();
    }
    std::shared_ptr<AsyncOperation> operation;
};

/// `co_await operation` inside a routine is `co_await WaitFor{operation}`.
inline WaitFor operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return WaitFor(std::move(operation));
}

}  // namespace engine
