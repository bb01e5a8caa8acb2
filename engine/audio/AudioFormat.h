// The one sample format the audio layer mixes in: 48 kHz stereo, as interleaved
// 32-bit floats (left, right, left, right, ...).
#pragma once

#include <cstddef>

#include "engine/time/Clock.h"

namespace engine {

/// Frames per second of every clip and every mixed block.
inline constexpr int audioSampleRate = 48000;
/// Samples per frame: left, then right.
inline constexpr std::size_t audioChannels = 2;
/// Most frames one engine frame mixes: its longest real delta, plus the fraction of a frame
/// carried from earlier ones. Every mixing buffer is this long, so none grows while playing.
inline constexpr std::size_t maxAudioBlockFrames =
    static_cast<std::size_t>(Clock::maxDelta * audioSampleRate) + 1;

}  // namespace engine
