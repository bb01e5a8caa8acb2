// Easing curves: how a tween's progress in [0, 1] maps to the share of the way travelled.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// How far the back easings swing past their ends when no other overshoot is given.
inline constexpr float defaultOvershoot = 1.70158f;

/// The back easings, the only ones that `overshoot` shapes.
constexpr bool UsesOvershoot(Ease ease) {
    return ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
}

/// The eased value at progress `t` (clamped to [0, 1]): exactly 0 at 0 and exactly 1 at 1.
/// `overshoot` shapes the back easings only; 0 turns them into the cubic ones.
float Evaluate(Ease ease, float t, float overshoot = defaultOvershoot);

}  // namespace engine

template <>
struct engine::EnumNames<engine::Ease> {
    static constexpr std::array<std::pair<std::string_view, engine::Ease>, 22> entries{{
        {"Linear", engine::Ease::Linear},           {"InSine", engine::Ease::InSine},
        {"OutSine", engine::Ease::OutSine},         {"InOutSine", engine::Ease::InOutSine},
        {"InQuad", engine::Ease::InQuad},           {"OutQuad", engine::Ease::OutQuad},
        {"InOutQuad", engine::Ease::InOutQuad},     {"InCubic", engine::Ease::InCubic},
        {"OutCubic", engine::Ease::OutCubic},       {"InOutCubic", engine::Ease::InOutCubic},
        {"InCirc", engine::Ease::InCirc},           {"OutCirc", engine::Ease::OutCirc},
        {"InOutCirc", engine::Ease::InOutCirc},     {"InBack", engine::Ease::InBack},
        {"OutBack", engine::Ease::OutBack},         {"InOutBack", engine::Ease::InOutBack},
        {"InBounce", engine::Ease::InBounce},       {"OutBounce", engine::Ease::OutBounce},
        {"InOutBounce", engine::Ease::InOutBounce}, {"InElastic", engine::Ease::InElastic},
        {"OutElastic", engine::Ease::OutElastic},   {"InOutElastic", engine::Ease::InOutElastic},
    }};
};
