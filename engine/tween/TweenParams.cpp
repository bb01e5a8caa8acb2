// Where each kind of tween reads its start values from, once its delay is over.
#include "engine/tween/TweenParams.h"

namespace engine {
namespace {

template <TweenValue T>
glm::vec4 ReadThrough(const ValueParams& params) {
    return Widen(static_cast<const Accessor<T>*>(params.accessor)->get());
}

}  // namespace

void BindAccessor(TweenParams& params, const Access& access) {
    std::visit(
        [&]<class A>(const A& accessor) {
            if constexpr (!std::same_as<A, std::monostate>) {
                params.value.accessor = &accessor;
            }
        },
        access);
}

void ReadStart(TweenKind kind, TweenParams& params, const Transform& target) {
    switch (kind) {
        case TweenKind::Move:
            params.move.from = target.Position();
            break;
        case TweenKind::LocalMove:
            params.move.from = target.LocalPosition();
            break;
        case TweenKind::Scale:
            params.move.from = target.LocalScale();
            break;
        case TweenKind::PunchPosition:
            params.punch.start = target.LocalPosition();
            break;
        case TweenKind::PunchScale:
            params.punch.start = target.LocalScale();
            break;
        case TweenKind::ShakePosition:
            params.shake.start = target.LocalPosition();
            break;
        case TweenKind::Jump:
            params.jump.from = target.Position();
            break;
        case TweenKind::Float:
        case TweenKind::Vec2:
        case TweenKind::Vec3:
        case TweenKind::Vec4:
        case TweenKind::Delay:
        case TweenKind::Callback:
        case TweenKind::Sequence:
            break;
    }
}

glm::vec4 ReadValue(TweenKind kind, const ValueParams& params) {
    switch (kind) {
        case TweenKind::Float:
            return ReadThrough<float>(params);
        case TweenKind::Vec2:
            return ReadThrough<glm::vec2>(params);
        case TweenKind::Vec3:
            return ReadThrough<glm::vec3>(params);
        case TweenKind::Vec4:
            return ReadThrough<glm::vec4>(params);
        case TweenKind::Move:
        case TweenKind::LocalMove:
        case TweenKind::Scale:
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::ShakePosition:
        case TweenKind::Jump:
        case TweenKind::Delay:
        case TweenKind::Callback:
        case TweenKind::Sequence:
            break;
    }
    return params.from;
}

}  // namespace engine
