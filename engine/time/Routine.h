// Routine: the return type of a frame routine, a coroutine that waits across frames
// (co_await NextFrame{}, WaitForSeconds{...}, another Routine...) and is driven by a
// RoutineRunner. It starts suspended and owns its frame until handed to a runner.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineRunner;

namespace detail {

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Poll };

/// What a suspended routine waits for, as written by the awaitables.
struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    /// Poll waits: ready once test(target) is true.
    bool (*test)(void* target) = nullptr;
    void* target = nullptr;
};

}  // namespace detail

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToAwaitingParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> self) noexcept {
                    const std::coroutine_handle<> parent = self.promise().parent;
                    return parent ? parent : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToAwaitingParent{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        /// The outermost routine of a chain of awaited routines. Only its `leaf` (the one
        /// to resume) and `wait` are used, written by the awaitables.
        promise_type* root = this;
        std::coroutine_handle<> parent;
        std::coroutine_handle<> leaf = std::coroutine_handle<promise_type>::from_promise(*this);
        detail::Wait wait;
        std::exception_ptr error;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// False once moved from or given to a runner.
    bool IsValid() const { return static_cast<bool>(handle); }

    /// Starts this routine at once on the awaiting routine's runner; the awaiting routine
    /// goes on when it has finished, in the same pass if it finishes without waiting. An
    /// exception escaping it is rethrown into the awaiting routine, as from a function call.
    auto operator co_await() && {
        struct AwaitChild {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) {
                child.promise().root = awaiting.promise().root;
                child.promise().parent = awaiting;
                return child;
            }
            void await_resume() const {
                if (child && child.promise().error) {
                    std::rethrow_exception(child.promise().error);
                }
            }
        };
        return AwaitChild{handle};
    }

  private:
    friend class RoutineRunner;

    explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    std::coroutine_handle<promise_type> handle;
};

}  // namespace engine
