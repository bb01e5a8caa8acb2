// The getters and setters hold weak references: a tween linked to its element
// never reaches a destroyed one, and the references make that plain.
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiTweens {
namespace {

/// A tween of `Value` through `Target`'s getter and setter, linked to the target. The member
/// functions are template arguments, so the callbacks hold only the weak reference and fit in
/// a std::function without an allocation: labels start a fade every second.
template <class Value, auto get, auto set, class Target>
Tween Through(TweenRunner& tweens, Target& target, Value to, float duration) {
    const Ref<Target> weak = &target;
    return tweens
        .To<Value>([weak] { return weak ? (weak.Get()->*get)() : Value{}; },
                   [weak](Value value) {
                       if (weak) {
                           (weak.Get()->*set)(value);
                       }
                   },
                   to, duration)
        .SetLink(target);
}

}  // namespace

Tween AnchorPos(TweenRunner& tweens, RectTransform& target, glm::vec2 to, float duration) {
    return Through<glm::vec2, &RectTransform::AnchoredPosition,
                   &RectTransform::SetAnchoredPosition>(tweens, target, to, duration);
}

Tween Fade(TweenRunner& tweens, CanvasGroup& target, float to, float duration) {
    return Through<float, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(tweens, target, to,
                                                                       duration);
}

Tween Fade(TweenRunner& tweens, Graphic& target, float to, float duration) {
    return Through<float, &Graphic::Alpha, &Graphic::SetAlpha>(tweens, target, to, duration);
}

}  // namespace engine::UiTweens
