// The screen the UI is laid out on: its size in pixels and its safe area, the part
// that no notch or rounded corner covers.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class SceneManager;

class Screen {
  public:
    /// The portrait reference canvas the UI is authored for.
    static constexpr int defaultWidth = 720;
    static constexpr int defaultHeight = 1280;

    explicit Screen(SceneManager& scenes) : scenes(scenes) {}
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    glm::vec2 Size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    /// The whole screen: from (0, 0) to (Width, Height).
    Rect Bounds() const { return {glm::vec2(0.0f), Size()}; }

    /// Lays every UI rectangle of the loaded scenes out again, so anchored positions and
    /// stretched sizes hold on the new size. Throws std::invalid_argument unless both are positive.
    void SetSize(int newWidth, int newHeight);

    /// In pixels from the lower-left corner; the whole screen until SetSafeArea says otherwise.
    Rect SafeArea() const { return safeArea ? *safeArea : Bounds(); }
    void SetSafeArea(const Rect& area) { safeArea = area; }

  private:
    SceneManager& scenes;
    int width = defaultWidth;
    int height = defaultHeight;
    std::optional<Rect> safeArea;
};

}  // namespace engine
