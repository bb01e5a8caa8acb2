// How the UI screen fits an output of any size, in one place for every presenter: it
// keeps 720 units of width and grows in height for portrait outputs up to 21:9, and is
// pillar-boxed (or, beyond 21:9, letterboxed) where the output's shape leaves room.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"

namespace engine {

struct ScreenFit {
    /// Output height over width at which the screen stops growing: 21:9.
    static constexpr float tallestAspect = 21.0f / 9.0f;

    /// The UI screen's size in units.
    glm::ivec2 screen{0};
    /// Where it is shown in the output, in output pixels from the output's top-left corner.
    glm::vec2 offset{0.0f};
    /// Output pixels per UI unit.
    float scale = 1.0f;

    /// The shown screen's size in output pixels.
    glm::vec2 Shown() const { return glm::vec2(screen) * scale; }

    /// A point in output pixels from the top-left corner as UI units from the screen's
    /// lower-left corner; a point beside the screen lands at its edge.
    glm::vec2 ToScreen(glm::vec2 outputPoint) const;
};

/// The fit of a screen `width` units wide and at least `minHeight` high (the authored
/// 720 x 1280) in `output`, both of whose sides are positive. With `grow` false the screen
/// keeps its authored size, letterboxed or pillar-boxed.
ScreenFit FitScreen(glm::vec2 output, int width, int minHeight, bool grow = true);

/// The safe area `insets` (left, top, right, bottom, in output pixels) leave of a fitted
/// screen, in UI units from its lower-left corner; insets that fall in the bars take
/// nothing from the screen.
Rect SafeAreaOf(const ScreenFit& fit, glm::vec2 output, const glm::vec4& insets);

}  // namespace engine
