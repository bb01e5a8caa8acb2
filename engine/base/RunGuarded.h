// RunGuarded: runs code at a boundary the engine owns (a hook, a callback, a routine's step,
// a draw), so that whatever it throws stops there as one error line and the engine goes on.
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// What a guarded call threw, for the line that reports it.
struct Thrown {
    /// The exception's what(), or nonStandardReason for anything else thrown.
    std::string_view reason;
    /// False when what was thrown is not a std::exception.
    bool standard;
};

/// The reason given for a thrown value that is not a std::exception.
inline constexpr std::string_view nonStandardReason = "an exception that is not a std::exception";

namespace detail {

/// Writes one error line; an empty line writes nothing.
void WriteGuardedFailure(const std::string& line);

}  // namespace detail

/// Calls `fn` and returns true, or, when it throws anything at all, writes `what(thrown)` as
/// one error line and returns false. `what` runs only on failure, so describing the boundary
/// costs nothing while all is well; it returns an empty line for a failure that its site has
/// reported before and reports once.
template <class What, class Fn>
requires std::invocable<Fn&> &&
    std::convertible_to<std::invoke_result_t<What&, const Thrown&>, std::string>
// Always inlined: on hot paths (a tween's setter) the guarded call should be the only cost.
[[gnu::always_inline]] inline bool RunGuarded(What&& what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& error) {
        detail::WriteGuardedFailure(what(Thrown{error.what(), true}));
    } catch (...) {
        // Anything thrown, not only standard exceptions, must stop at the boundary.
        detail::WriteGuardedFailure(what(Thrown{nonStandardReason, false}));
    }
    return false;
}

}  // namespace engine
