// Where a rendered line of text sits in its box, shared by every painter so that the
// window and a screenshot put each label at the same pixel.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

/// The lower-left corner of a line `size` pixels large placed in `box` by `alignment`, on whole
/// pixels so that the glyphs stay sharp.
inline glm::vec2 PlaceText(const Rect& box, glm::vec2 size, TextAlignment alignment) {
    const int index = static_cast<int>(alignment);
    // 0 for the left (or lower) side of the box, 0.5 for the centre, 1 for the right (or upper).
    const glm::vec2 fractions(static_cast<float>(index % 3) * 0.5f,
                              1.0f - static_cast<float>(index / 3) * 0.5f);
    return glm::round(box.position + (box.size - size) * fractions);
}

}  // namespace engine
