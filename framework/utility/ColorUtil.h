// ColorUtil: colours from six-digit hexadecimal text ("9412F2").
#pragma once

#include <string_view>

#include <glm/vec4.hpp>

namespace VX::Utility {

class ColorUtil {
  public:
    /// Red, green and blue from the pairs of characters 0-1, 2-3 and 4-5, each over 255, with
    /// alpha 1. No leading '#'; characters past the sixth are ignored. Throws std::out_of_range
    /// for text shorter than six characters and std::invalid_argument for a pair that is not
    /// two hexadecimal digits.
    static glm::vec4 HexToColor(std::string_view hex);
};

}  // namespace VX::Utility
