// Where a voice reads its clip during a block, shared by mixing a block and by moving
// a voice on without mixing it, so that the two leave the voice in the same place.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

/// How many of the next `frames` output frames, the i-th reading the clip at
/// `base` + i x `rate`, read before `end`; at least 1 while `base` is before `end`.
inline std::size_t FramesBefore(double base, double end, double rate, std::size_t frames) {
    if (!(rate > 0.0)) {
        return frames;
    }
    const double estimate = std::ceil((end - base) / rate);
    std::size_t count =
        estimate >= static_cast<double>(frames) ? frames : static_cast<std::size_t>(estimate);
    count = std::max<std::size_t>(count, 1);
    // The division rounds; the positions are what count.
    while (count > 1 && base + static_cast<double>(count - 1) * rate >= end) {
        --count;
    }
    while (count < frames && base + static_cast<double>(count) * rate < end) {
        ++count;
    }
    return count;
}

/// Walks `frames` output frames of a voice at `position` (frames into a clip of `end` frames)
/// playing at `rate`, and returns where it stands after them: at or past `end` once a voice
/// that does not loop has ended. Calls `run(first, count, base)` for each stretch of output
/// frames from `first` whose i-th frame reads the clip at `base` + i x `rate`; a looping voice
/// starts a new stretch where it wraps. Positions are worked out from the stretch's start, not
/// summed frame by frame, so the voice lands on the same position however it is walked. At
/// rate 1 a voice moves to whole frames (by under a frame), where a stretch copies samples.
template <class Run>
double WalkVoice(double position, double end, double rate, bool looping, std::size_t frames,
                 Run&& run) {
    if (rate == 1.0) {
        position = std::floor(position);
    }
    std::size_t done = 0;
    while (done < frames && position < end) {
        const std::size_t count = FramesBefore(position, end, rate, frames - done);
        run(done, count, position);
        done += count;
        position += static_cast<double>(count) * rate;
        if (position >= end && looping) {
            position = std::fmod(position, end);
        }
    }
    return position;
}

}  // namespace engine
