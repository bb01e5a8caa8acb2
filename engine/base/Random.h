// The one random generator behind every draw the game makes, so that a seed
// (--seed) replays the same game.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : generator(seed) {}

    void Seed(std::uint64_t seed) { generator.seed(seed); }

    /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
    }

    /// A number in [min, max] (either order).
    float Range(float min, float max) { return min + (max - min) * Value(); }

    /// A number in [0, 1].
    float Value() {
        // 24 bits fill a float's mantissa exactly, so every value is equally likely.
        constexpr std::uint32_t steps = 1u << 24;
        return static_cast<float>(generator() % (steps + 1)) / static_cast<float>(steps);
    }

  private:
    std::mt19937_64 generator;
};

}  // namespace engine
