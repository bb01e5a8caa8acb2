// RectTransformExtensions: setting one edge of a UI rectangle, as a distance in from the
// matching edge of its anchors.
#pragma once

namespace engine {
class RectTransform;
}

class RectTransformExtensions {
  public:
    static void SetLeft(engine::RectTransform& rt, float left);
    static void SetRight(engine::RectTransform& rt, float right);
    static void SetTop(engine::RectTransform& rt, float top);
    static void SetBottom(engine::RectTransform& rt, float bottom);
};
