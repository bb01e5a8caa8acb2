// Where a canvas shows in a window or a page larger or of another shape: as large as
// fits, centred, with bars on the other sides; one place for every presenter's sums.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

namespace engine {

struct Letterbox {
    /// The shown canvas's corner nearest the output's origin, and its size, in output pixels.
    glm::ivec2 corner{0};
    glm::ivec2 size{1};

    /// The canvas of `canvas` units in an output of `output` pixels.
    static Letterbox Fit(glm::ivec2 output, glm::ivec2 canvas) {
        const float scale = std::min(static_cast<float>(output.x) / static_cast<float>(canvas.x),
                                     static_cast<float>(output.y) / static_cast<float>(canvas.y));
        const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(canvas.x * scale))),
                              std::max(1, static_cast<int>(std::lround(canvas.y * scale))));
        return {(output - size) / 2, size};
    }

    /// An output point as canvas units from the shown canvas's same corner.
    glm::vec2 ToCanvas(glm::vec2 point, glm::ivec2 canvas) const {
        return (point - glm::vec2(corner)) * glm::vec2(canvas) / glm::vec2(size);
    }
};

}  // namespace engine
