// A made track's frames as 16-bit stereo, in pages of one fixed size: a page is
// written as soon as its part of the mix is mastered, and pages of every track are
// alike, so the memory one track lets go of serves the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

class TrackSamples {
  public:
    static constexpr std::size_t pageShift = 15;
    /// Frames a page holds; every page but the last is full.
    static constexpr std::size_t pageFrames = std::size_t{1} << pageShift;
    /// Full scale of a 16-bit sample.
    static constexpr float fullScale = 32767.0f;

    /// The nearest 16-bit sample to `sample`, clamped to full scale.
    static std::int16_t Quantize(float sample);
    static float ToFloat(std::int16_t sample) { return static_cast<float>(sample) / fullScale; }

    /// Appends interleaved stereo frames; every call but the last hands whole pages.
    void Append(std::span<const float> interleaved);

    std::size_t FrameCount() const { return frames; }
    /// Bytes the samples take.
    std::size_t Bytes() const { return frames * audioChannels * sizeof(std::int16_t); }
    /// The sample of `channel` at `frame`, which lies before FrameCount().
    float At(std::size_t frame, std::size_t channel) const {
        return ToFloat(
            pages[frame >> pageShift][(frame & (pageFrames - 1)) * audioChannels + channel]);
    }
    /// The frames from `frame` to the end of its page, interleaved.
    std::span<const std::int16_t> PageFrom(std::size_t frame) const;
    /// Every frame as floats, interleaved.
    std::vector<float> Floats() const;

  private:
    std::vector<std::unique_ptr<std::int16_t[]>> pages;
    std::size_t frames = 0;
};

}  // namespace engine
