// The base of what a canvas draws: a colour, and whether it catches the pointer
// (is a raycast target).
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    /// Red, green, blue and alpha, each in [0, 1].
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    /// The colour's alpha, which fades use.
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    /// A raycast target that is active and enabled, on a canvas, and not under a canvas group
    /// that stops raycasts, catches the pointer within its rectangle, whatever its alpha.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value);
    /// The object's RectTransform, or null; found once, when first asked.
    const RectTransform* Rectangle() const;

    void Describe(Fields& fields) override;
    /// A live raycast target is on the UI's list of what a press can hit; a subclass that
    /// overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget(raycastTarget) {}

  private:
    glm::vec4 color{1.0f};
    bool raycastTarget;
    mutable Ref<RectTransform> rectangle;
};

}  // namespace engine
