// The easing curves. Each family is written once as its "in" curve; the "out" curve is
// its mirror image and the "in-out" curve runs the "in" curve over each half.
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

enum class Family { Sine, Quad, Cubic, Circ, Back, Bounce, Elastic };

constexpr float pi = std::numbers::pi_v<float>;

// The enumerators come in threes (in, out, in-out) after Linear; the arithmetic below
// relies on that order.
static_assert(static_cast<int>(Ease::InSine) == 1 && static_cast<int>(Ease::InOutElastic) == 21);
static_assert(static_cast<int>(Ease::InBack) - static_cast<int>(Ease::InSine) ==
              3 * static_cast<int>(Family::Back));

float OutBounce(float t) {
    // Four parabolic arcs, each a quarter as high as the one before.
    constexpr float height = 7.5625f;
    constexpr float span = 2.75f;
    if (t < 1.0f / span) {
        return height * t * t;
    }
    if (t < 2.0f / span) {
        t -= 1.5f / span;
        return height * t * t + 0.75f;
    }
    if (t < 2.5f / span) {
        t -= 2.25f / span;
        return height * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return height * t * t + 0.984375f;
}

// Inlined: Evaluate runs for every tween of every frame.
[[gnu::always_inline]] inline float In(Family family, float t, float overshoot) {
    switch (family) {
        case Family::Sine:
            return 1.0f - std::cos(t * pi / 2.0f);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Circ:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Family::Back:
            return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Family::Bounce:
            return 1.0f - OutBounce(1.0f - t);
        case Family::Elastic:
            // A sine wave growing by a factor of 2^10 over the way, three periods long.
            return -std::exp2(10.0f * t - 10.0f) *
                   std::sin((10.0f * t - 10.75f) * (2.0f * pi / 3.0f));
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t, overshoot);
        case 1:
            return 1.0f - In(family, 1.0f - t, overshoot);
        default:
            break;
    }
    // Each half covers half the way, so the back swing needs a larger overshoot to reach
    // about as far past the ends as the one-sided back curves do.
    if (family == Family::Back) {
        overshoot *= 1.525f;
    }
    return t < 0.5f ? In(family, 2.0f * t, overshoot) / 2.0f
                    : 1.0f - In(family, 2.0f - 2.0f * t, overshoot) / 2.0f;
}

}  // namespace engine
