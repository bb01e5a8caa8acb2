// How far two pictures of one frame lie apart, channel by channel: what tells whether
// two painters draw the same.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/render/Painter.h"

namespace engine {

struct PixelDifference {
    /// The mean absolute difference of the red, green and blue channels, in levels of 255.
    double meanLevels = 0;
    /// The share of pixels with a channel more than `far` levels apart.
    double shareFar = 0;

    /// `a` against `b`, both ARGB8888 pixels of one size; throws std::invalid_argument when
    /// the sizes differ.
    static PixelDifference Between(const PixelCopy& a, const PixelCopy& b, int far) {
        if (a.size != b.size || a.pixels.size() != b.pixels.size() || a.pixels.empty()) {
            throw std::invalid_argument("the pictures are not of one size");
        }
        std::uint64_t levels = 0;
        std::uint64_t farPixels = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            int largest = 0;
            for (const int shift : {16, 8, 0}) {
                const int apart = std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFFu) -
                                           static_cast<int>(b.pixels[i] >> shift & 0xFFu));
                levels += static_cast<std::uint64_t>(apart);
                largest = std::max(largest, apart);
            }
            farPixels += largest > far ? 1 : 0;
        }
        const auto count = static_cast<double>(a.pixels.size());
        return {static_cast<double>(levels) / (count * 3.0),
                static_cast<double>(farPixels) / count};
    }
};

}  // namespace engine
