// Where each kind of tween reads its start values from, once its delay is over.
#include "engine/tween/TweenParams.h"

namespace engine {

// Stores the address of whichever Accessor the variant holds, with its type erased. ReadValue and
// WriteValue cast it back by the tween's kind, so the kind has to match the variant's type.
void BindAccessor(ValueParams& params, const Access& access) {
    std::visit(
        [&]<class A>(const A& accessor) {
            // An Access with nothing in it leaves params.accessor as it was.
            if constexpr (!std::same_as<A, std::monostate>) {
                params.accessor = &accessor;
            }
        },
        access);
}

// Called once by Begin, and fills in only the start, since the end was set when the tween was
// made. Move and Jump read the world position because MoveTo writes one; the rest read the local
// value they will write.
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
        default:
            // The other kinds have no transform.
            break;
    }
}

}  // namespace engine
