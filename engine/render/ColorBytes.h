// A colour channel of 0 ... 1 as the byte that pixels and SDL colours store.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

/// Clamped, then rounded by adding a half: a library rounding call is too slow per pixel.
inline std::uint8_t ColorByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace engine
