// Keeps a UI rectangle inside the screen's safe area (away from notches and
// rounded corners), applied once before the first frame.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

class SafeArea : public engine::Component {
  public:
    void OnStart() override;

    /// Fractions of the screen.
    glm::vec2 MinAnchor() const { return minAnchor; }
    glm::vec2 MaxAnchor() const { return maxAnchor; }

  private:
    engine::Ref<engine::RectTransform> rectTransform;
    /// Pixels.
    engine::Rect safeArea;
    glm::vec2 minAnchor{0.0f};
    glm::vec2 maxAnchor{1.0f};
};
