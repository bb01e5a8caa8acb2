// VXVector2Int: a pair of signed 32-bit integers, made from and turned into float vectors.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace VX::Utility {

struct VXVector2Int {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    VXVector2Int() = default;
    VXVector2Int(std::int32_t x, std::int32_t y) : X(x), Y(y) {}
    /// Truncates toward zero; see SetFromVector2.
    explicit VXVector2Int(const glm::vec2& v) { SetFromVector2(v); }

    /// Truncates each component toward zero. Throws std::out_of_range, changing nothing, for a
    /// component that is NaN or beyond the 32-bit range.
    void SetFromVector2(const glm::vec2& v);
    glm::vec2 GetVector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
    /// Adds component-wise; a sum past the 32-bit range wraps around.
    void Add(const VXVector2Int& other);

    bool operator==(const VXVector2Int&) const = default;
};

}  // namespace VX::Utility
