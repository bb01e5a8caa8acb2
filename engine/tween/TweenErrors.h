// How tweens report what goes wrong: a bad argument throws at once, and what user code throws
// while a tween moves becomes one error line, after which the tween's root ends.
#pragma once

#include <exception>
#include <string>

#include "engine/tween/TweenKind.h"

namespace engine {

/// Throws std::invalid_argument unless `seconds` is finite and not negative; `operation` and
/// `what` name the call and the argument in the message.
void CheckSeconds(float seconds, const char* operation, const char* what);

/// The error line for a tween of `kind` whose `what` (getter, setter, OnUpdate, OnComplete)
/// threw `message`.
std::string FailureLine(TweenKind kind, const char* what, const char* message);

/// Runs `call`, user code, as a boundary: true when it returned; false when it threw, once
/// `failed` has been given what it said. Inlined: on the pass's way to a setter, the call of
/// the setter itself should be the only cost.
template <class Call, class Failed>
[[gnu::always_inline]] inline bool CatchFailure(Call&& call, Failed&& failed) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        failed(error.what());
    } catch (...) {
        failed("an exception that is not a std::exception");
    }
    return false;
}

}  // namespace engine
