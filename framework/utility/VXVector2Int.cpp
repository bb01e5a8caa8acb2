// Float conversion and wrapping addition of the integer vector.
#include "framework/utility/VXVector2Int.h"

#include <stdexcept>
#include <string>

namespace VX::Utility {
namespace {

std::int32_t Truncate(float value, const char* axis) {
    // 2^31 is exact as a float, and no float lies strictly between -2^31 - 1 and -2^31, so
    // these are exactly the floats that truncate into range.
    constexpr float limit = 2147483648.0f;
    if (!(value >= -limit && value < limit)) {
        throw std::out_of_range(std::string("VXVector2Int: ") + axis + " = " +
                                std::to_string(value) + " is not a 32-bit integer");
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t WrappingSum(std::int32_t a, std::int32_t b) {
    // Unsigned sums wrap by definition, and converting back is modular since C++20.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

void VXVector2Int::SetFromVector2(const glm::vec2& v) {
    const std::int32_t x = Truncate(v.x, "x");
    const std::int32_t y = Truncate(v.y, "y");
    X = x;
    Y = y;
}

void VXVector2Int::Add(const VXVector2Int& other) {
    X = WrappingSum(X, other.X);
    Y = WrappingSum(Y, other.Y);
}

}  // namespace VX::Utility
