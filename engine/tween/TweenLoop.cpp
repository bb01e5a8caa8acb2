// Seeking a time on a tween's clock: which loop it falls in, and how far into it.
#include "engine/tween/TweenLoop.h"

#include <cmath>

namespace engine {

LoopPoint Seek(const LoopTiming& timing, LoopCursor near, double position) {
    const bool finished = position >= TotalTime(timing);
    if (position < timing.delay) {
        return {FirstLoop(timing), position - timing.delay, false, finished};
    }
    const double length = timing.duration;
    const std::uint32_t last = timing.loops > 0      ? static_cast<std::uint32_t>(timing.loops - 1)
                               : timing.duration > 0 ? UINT32_MAX
                                                     : 0;
    if (length <= 0) {
        const LoopCursor cursor{last, timing.delay};
        return {cursor, 0.0, IsMirrored(timing.type, last), finished};
    }
    LoopCursor cursor = near;
    double within = position - cursor.loopStart;
    // Frames move a few loops at most; a jump further is counted out at once.
    if (within > 4 * length || within < -length) {
        const double loop = std::ceil((position - timing.delay) / length) - 1.0;
        cursor.loop = static_cast<std::uint32_t>(std::clamp(loop, 0.0, static_cast<double>(last)));
        cursor.loopStart = timing.delay + cursor.loop * length;
        within = position - cursor.loopStart;
    }
    while (within > length && cursor.loop < last) {
        cursor.loopStart += length;
        ++cursor.loop;
        within = position - cursor.loopStart;
    }
    while (within <= 0 && cursor.loop > 0) {
        cursor.loopStart -= length;
        --cursor.loop;
        within = position - cursor.loopStart;
    }
    return {cursor, std::clamp(within, 0.0, length), IsMirrored(timing.type, cursor.loop),
            finished};
}

}  // namespace engine
