// The messages of refused arguments and the error lines of failed tweens.
#include "engine/tween/TweenErrors.h"

#include <cmath>
#include <stdexcept>

namespace engine {

void CheckSeconds(float seconds, const char* operation, const char* what) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument(std::string(operation) + ": " + what +
                                    " must be a finite number of seconds, not negative");
    }
}

std::string FailureLine(TweenKind kind, const char* what, std::string_view message) {
    // A callback step stands for the sequence's own code, not a tween of its own.
    if (kind == TweenKind::Callback) {
        return "sequence callback: " + std::string(message);
    }
    return std::string(EnumNameOf(kind)) + " tween " + what + ": " + std::string(message);
}

}  // namespace engine
