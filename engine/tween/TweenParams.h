// What each kind of tween keeps in its record, where it reads its start values from and
// what it writes as it moves. Writing is inline: it is most of what a frame's pass does.
#pragma once

#include <concepts>
#include <functional>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <variant>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Motion.h"
#include "engine/tween/TweenKind.h"

namespace engine {

class Random;

/// What a getter and setter tween can animate: numbers, points and colours.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

template <TweenValue T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using Access = std::variant<std::monostate, Accessor<float>, Accessor<glm::vec2>,
                            Accessor<glm::vec3>, Accessor<glm::vec4>>;

template <TweenValue T>
constexpr TweenKind KindOf() {
    if constexpr (std::same_as<T, float>) {
        return TweenKind::Float;
    } else if constexpr (std::same_as<T, glm::vec2>) {
        return TweenKind::Vec2;
    } else if constexpr (std::same_as<T, glm::vec3>) {
        return TweenKind::Vec3;
    } else {
        return TweenKind::Vec4;
    }
}

/// Every value kind is kept as four floats; numbers use x, points and colours as many
/// components as they have.
template <TweenValue T>
glm::vec4 Widen(const T& value) {
    if constexpr (std::same_as<T, float>) {
        return glm::vec4(value, 0.0f, 0.0f, 0.0f);
    } else if constexpr (std::same_as<T, glm::vec2>) {
        return glm::vec4(value, 0.0f, 0.0f);
    } else if constexpr (std::same_as<T, glm::vec3>) {
        return glm::vec4(value, 0.0f);
    } else {
        return value;
    }
}

template <TweenValue T>
T Narrow(const glm::vec4& value) {
    if constexpr (std::same_as<T, float>) {
        return value.x;
    } else {
        return T(value);
    }
}

struct ValueParams {
    glm::vec4 from;
    glm::vec4 to;
    /// The Accessor in the tween's Access, found once rather than on every write.
    const void* accessor;
};
struct MoveParams {
    glm::vec3 from;
    glm::vec3 to;
};
struct PunchParams {
    glm::vec3 start;
    PunchMotion motion;
};
struct JumpParams {
    glm::vec3 from;
    glm::vec3 to;
    JumpMotion motion;
};
struct ShakeParams {
    glm::vec3 start;
    ShakeMotion motion;
};

/// The values of every kind in one place, so that advancing a tween touches no other memory
/// than its record and its target (and, for getter and setter tweens, the setter).
union TweenParams {
    TweenParams() : value{} {}

    /// Float, Vec2, Vec3, Vec4.
    ValueParams value;
    /// Move, LocalMove, Scale.
    MoveParams move;
    /// PunchPosition, PunchScale.
    PunchParams punch;
    JumpParams jump;
    ShakeParams shake;
};

/// Points a getter and setter tween's values at the Accessor `access` holds, which stays
/// where it is while the tween lives.
void BindAccessor(ValueParams& params, const Access& access);

/// A transform kind's start values, read from its target when its delay is over.
void ReadStart(TweenKind kind, TweenParams& params, const Transform& target);

/// Calls `visit.template operator()<T>()` with the type T that a value kind animates. Only
/// value kinds may be passed.
template <class Visit>
[[gnu::always_inline]] inline decltype(auto) WithValueType(TweenKind kind, Visit&& visit) {
    switch (kind) {
        case TweenKind::Float:
            return visit.template operator()<float>();
        case TweenKind::Vec2:
            return visit.template operator()<glm::vec2>();
        case TweenKind::Vec3:
            return visit.template operator()<glm::vec3>();
        default:
            return visit.template operator()<glm::vec4>();
    }
}

/// A value kind's start value, read through its getter: user code, which may throw and may
/// make tweens, so `params` is not touched once the getter runs.
inline glm::vec4 ReadValue(TweenKind kind, const ValueParams& params) {
    return WithValueType(kind, [&]<class T>() {
        return Widen(static_cast<const Accessor<T>*>(params.accessor)->get());
    });
}

/// A root's world position is its local one: no matrices needed for most moving objects.
inline void MoveTo(Transform& target, const glm::vec3& position) {
    if (target.GetObject().GetParent()) {
        target.SetPosition(position);
    } else {
        target.SetLocalPosition(position);
    }
}

/// Writes a transform kind's value at `eased` progress; a jump's hops keep time with the
/// clock, so they follow `progress`, not eased. The other kinds have no transform.
[[gnu::always_inline]] inline void WriteTransform(TweenKind kind, TweenParams& params,
                                                  Transform& target, float eased, float progress,
                                                  Random& random) {
    switch (kind) {
        case TweenKind::Move:
            MoveTo(target, glm::mix(params.move.from, params.move.to, eased));
            break;
        case TweenKind::LocalMove:
            target.SetLocalPosition(glm::mix(params.move.from, params.move.to, eased));
            break;
        case TweenKind::Scale:
            target.SetLocalScale(glm::mix(params.move.from, params.move.to, eased));
            break;
        case TweenKind::PunchPosition:
            target.SetLocalPosition(params.punch.start + params.punch.motion.Offset(eased));
            break;
        case TweenKind::PunchScale:
            target.SetLocalScale(params.punch.start + params.punch.motion.Offset(eased));
            break;
        case TweenKind::ShakePosition:
            target.SetLocalPosition(params.shake.start + params.shake.motion.Offset(eased, random));
            break;
        case TweenKind::Jump:
            MoveTo(target, glm::mix(params.jump.from, params.jump.to, eased) +
                               glm::vec3(0.0f, params.jump.motion.Height(progress), 0.0f));
            break;
        default:
            break;
    }
}

/// Writes a value kind's value at `eased` progress through its setter: user code, which may
/// throw.
[[gnu::always_inline]] inline void WriteValue(TweenKind kind, const ValueParams& params,
                                              float eased) {
    WithValueType(kind, [&]<class T>() {
        const T value = Narrow<T>(glm::mix(params.from, params.to, eased));
        static_cast<const Accessor<T>*>(params.accessor)->set(value);
    });
}

}  // namespace engine
