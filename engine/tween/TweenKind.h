// What a tween animates, and the name its error lines give it.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// Transform kinds first, then value kinds: the pass tells them apart with comparisons.
enum class TweenKind : std::uint8_t {
    Move,
    LocalMove,
    Scale,
    PunchPosition,
    PunchScale,
    ShakePosition,
    Jump,
    Float,
    Vec2,
    Vec3,
    Vec4,
    Delay,
    Callback,
    Sequence,
};

/// Moves, scales, punches, shakes and jumps: the kinds that write to a target's transform.
constexpr bool IsTransformKind(TweenKind kind) {
    return kind <= TweenKind::Jump;
}

/// Float, Vec2, Vec3 and Vec4: the kinds that write through a getter and a setter.
constexpr bool IsValueKind(TweenKind kind) {
    return kind >= TweenKind::Float && kind <= TweenKind::Vec4;
}

constexpr std::string_view EnumNameOf(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move:
            return "Move";
        case TweenKind::LocalMove:
            return "LocalMove";
        case TweenKind::Scale:
            return "Scale";
        case TweenKind::PunchPosition:
            return "PunchPosition";
        case TweenKind::PunchScale:
            return "PunchScale";
        case TweenKind::ShakePosition:
            return "ShakePosition";
        case TweenKind::Jump:
            return "Jump";
        case TweenKind::Float:
            return "Float";
        case TweenKind::Vec2:
            return "Vec2";
        case TweenKind::Vec3:
            return "Vec3";
        case TweenKind::Vec4:
            return "Vec4";
        case TweenKind::Delay:
            return "Delay";
        case TweenKind::Callback:
            return "Callback";
        case TweenKind::Sequence:
            return "Sequence";
    }
    return {};
}

}  // namespace engine
