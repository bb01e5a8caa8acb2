// Heights are whole units, so the UI lays out on integral pixels; the shown size is the
// screen times one scale, so the picture is never stretched.
#include "engine/ui/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

glm::vec2 ScreenFit::ToScreen(glm::vec2 outputPoint) const {
    const glm::vec2 size(screen);
    const glm::vec2 fromTop = glm::clamp((outputPoint - offset) / scale, glm::vec2(0.0f), size);
    return {fromTop.x, size.y - fromTop.y};
}

ScreenFit FitScreen(glm::vec2 output, int width, int minHeight, bool grow) {
    ScreenFit fit;
    const float aspect = output.y / output.x;
    const auto shortest = static_cast<float>(minHeight);
    const float tallest =
        std::max(shortest, std::round(static_cast<float>(width) * ScreenFit::tallestAspect));
    const float height =
        grow ? std::clamp(std::round(static_cast<float>(width) * aspect), shortest, tallest)
             : shortest;
    fit.screen = {width, static_cast<int>(height)};
    fit.scale = std::min(output.x / static_cast<float>(width), output.y / height);
    fit.offset = (output - fit.Shown()) * 0.5f;
    return fit;
}

Rect SafeAreaOf(const ScreenFit& fit, glm::vec2 output, const glm::vec4& insets) {
    // Each inset, less what the bar on its side already keeps clear.
    const glm::vec2 farEdge = output - fit.offset - fit.Shown();
    const float left = std::max(0.0f, insets.x - fit.offset.x) / fit.scale;
    const float top = std::max(0.0f, insets.y - fit.offset.y) / fit.scale;
    const float right = std::max(0.0f, insets.z - farEdge.x) / fit.scale;
    const float bottom = std::max(0.0f, insets.w - farEdge.y) / fit.scale;
    const glm::vec2 size(fit.screen);
    return {{left, bottom},
            glm::max(glm::vec2(0.0f), size - glm::vec2(left + right, top + bottom))};
}

}  // namespace engine
