// How tweens report what goes wrong: a bad argument throws at once, and what user code throws
// while a tween moves becomes one error line that names the tween's kind.
#pragma once

#include <string>
#include <string_view>

#include "engine/tween/TweenKind.h"

namespace engine {

/// Throws std::invalid_argument unless `seconds` is finite and not negative; `operation` and
/// `what` name the call and the argument in the message.
void CheckSeconds(float seconds, const char* operation, const char* what);

/// The error line for a tween of `kind` whose `what` (getter, setter, OnUpdate, OnComplete)
/// threw `message`.
std::string FailureLine(TweenKind kind, const char* what, std::string_view message);

}  // namespace engine
