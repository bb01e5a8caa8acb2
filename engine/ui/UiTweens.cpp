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

/// A tween of `Value` through `Target`'s getter and setter, linked to the target.
template <class Value, class Target, class Get, class Set>
Tween Through(TweenRunner& tweens, Target& target, Get get, Set set, Value to, float duration) {
    const Ref<Target> weak = &target;
    return tweens
        .To<Value>([weak, get] { return weak ? (weak.Get()->*get)() : Value{}; },
                   [weak, set](Value value) {
                       if (weak) {
                           (weak.Get()->*set)(value);
                       }
                   },
                   to, duration)
        .SetLink(target);
}

}  // namespace

Tween AnchorPos(TweenRunner& tweens, RectTransform& target, glm::vec2 to, float duration) {
    return Through<glm::vec2>(tweens, target, &RectTransform::AnchoredPosition,
                              &RectTransform::SetAnchoredPosition, to, duration);
}

Tween Fade(TweenRunner& tweens, CanvasGroup& target, float to, float duration) {
    return Through<float>(tweens, target, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to,
                          duration);
}

Tween Fade(TweenRunner& tweens, Graphic& target, float to, float duration) {
    return Through<float>(tweens, target, &Graphic::Alpha, &Graphic::SetAlpha, to, duration);
}

}  // namespace engine::UiTweens
