/*
 * Writes a whole number as decimal digits into a small local buffer and passes them to the painter
 * as bold text in a square box centred on the given point.
 */
#include "game/figures/NumberLabel.h"

#include <charconv>
#include <iterator>
#include <string_view>

#include "engine/render/Painter.h"

namespace Game {

void DrawNumber(engine::Painter& painter, int number, glm::vec2 center, float box, int pixels,
                const glm::vec4& color) {
    // Room for the longest int, "-2147483648" with 11 characters, so the conversion cannot fail.
    char digits[12];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
    // std::to_chars adds no terminating zero, so the length comes from its end pointer.
    painter.DrawText(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)),
                     engine::Rect{center - glm::vec2(box * 0.5f), glm::vec2(box)}, pixels,
                     engine::FontStyle::Bold, engine::TextAlignment::MiddleCenter, color);
}

}  // namespace Game
