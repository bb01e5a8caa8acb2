// Tweens of UI elements: a rectangle's anchored position, and the fades of a
// canvas group or a graphic (a text or an image). Each ends quietly when its
// element is destroyed.
#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class TweenRunner;

namespace UiTweens {

Tween AnchorPos(TweenRunner& tweens, RectTransform& target, glm::vec2 to, float duration);
/// The group's alpha.
Tween Fade(TweenRunner& tweens, CanvasGroup& target, float to, float duration);
/// The alpha of the graphic's colour.
Tween Fade(TweenRunner& tweens, Graphic& target, float to, float duration);

}  // namespace UiTweens
}  // namespace engine
