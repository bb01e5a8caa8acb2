// The arithmetic of a tween's own clock: a delay, then loops of one length that restart or
// go back and forth. Pure functions of a timing and a time, shared by single tweens and
// sequences, and free of the runner that keeps the records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {

enum class LoopType : std::uint8_t {
    /// Every loop starts again from the start values.
    Restart,
    /// Every other loop runs backwards.
    Yoyo,
};

constexpr std::string_view EnumNameOf(LoopType value) {
    switch (value) {
        case LoopType::Restart:
            return "Restart";
        case LoopType::Yoyo:
            return "Yoyo";
    }
    return {};
}

/// The total time of a tween that loops for ever.
inline constexpr double forever = std::numeric_limits<double>::infinity();

/// How a tween's time is laid out: `delay` seconds, then `loops` runs of `duration` seconds.
struct LoopTiming {
    /// Seconds before the first loop.
    double delay = 0;
    /// Seconds of one loop.
    double duration = 0;
    /// -1: for ever.
    int loops = 1;
    LoopType type = LoopType::Restart;
};

/// The loop a tween stood in when last seen, kept so that finding the loop of a time near it
/// takes a step or two.
struct LoopCursor {
    std::uint32_t loop = 0;
    /// Seconds of the tween's time at which that loop began.
    double loopStart = 0;
};

/// Where a time falls on a tween's clock.
struct LoopPoint {
    /// The loop, counted from 0, and where it began: the cursor to keep.
    LoopCursor cursor;
    /// Seconds since the loop began, 0 ... duration; negative while in the delay.
    double within = 0;
    /// A backward loop of a yoyo: it runs from its end values to its start values.
    bool mirrored = false;
    /// At or past the end of the last loop.
    bool finished = false;
};

/// Seconds from the start of the delay to the end of the last loop; `forever` for a tween
/// that loops for ever, unless its loops take no time.
constexpr double TotalTime(const LoopTiming& timing) {
    if (timing.loops < 0) {
        return timing.duration > 0 ? forever : timing.delay;
    }
    return timing.delay + timing.duration * timing.loops;
}

/// True for the loops that run backwards.
constexpr bool IsMirrored(LoopType type, std::int64_t loop) {
    return type == LoopType::Yoyo && loop % 2 == 1;
}

/// The cursor of a tween that has not started: its first loop, which begins after the delay.
constexpr LoopCursor FirstLoop(const LoopTiming& timing) {
    return {0, timing.delay};
}

/// Where `position` seconds fall, searching from `near` (where the tween stood last). The end
/// of a loop belongs to that loop, so a tween stopped exactly there shows its end values.
LoopPoint Seek(const LoopTiming& timing, LoopCursor near, double position);

/// Where `position` falls when `cursor` is already the loop it is in, as Seek left it.
constexpr LoopPoint PointAt(const LoopTiming& timing, LoopCursor cursor, double position) {
    const double within = std::min(position - cursor.loopStart, timing.duration);
    return {cursor, within, IsMirrored(timing.type, cursor.loop), position >= TotalTime(timing)};
}

/// How far through its loop, 0 ... 1, a tween `within` seconds into it is, going the loop's
/// way: a mirrored loop goes from 1 back to 0. A loop that takes no time is at its end.
constexpr float Progress(const LoopTiming& timing, double within, bool mirrored) {
    const float share = timing.duration > 0 ? static_cast<float>(within / timing.duration) : 1.0f;
    return mirrored ? 1.0f - share : share;
}

/// Seconds from the loop's start values, going the loop's way: where a sequence's timeline
/// stands at `point`.
constexpr double TimeInLoop(const LoopTiming& timing, const LoopPoint& point) {
    return point.mirrored ? timing.duration - point.within : point.within;
}

/// Seconds: closer than this to its end, a tween has reached it.
inline constexpr double endTolerance = 1e-6;

/// `position` moved onto the end when it falls short of it by a rounding error only:
/// durations are floats and frame times sum in double, so a 0.3 s tween would otherwise
/// miss its end by a hair and finish a frame late.
constexpr double SnapToEnd(const LoopTiming& timing, double position) {
    const double total = TotalTime(timing);
    return position < total && total - position < endTolerance ? total : position;
}

/// True when `within` seconds into a loop lie inside it and far enough from its end that
/// SnapToEnd cannot apply: a frame's common case, told without the total time.
constexpr bool WellInside(const LoopTiming& timing, double within) {
    return within > 0 && within < timing.duration - endTolerance;
}

/// Where a tween completed early ends: its end or, looping for ever, the end of the loop
/// `cursor` is in (before the first loop, the end of that one).
constexpr double CompletionTime(const LoopTiming& timing, LoopCursor cursor) {
    const double total = TotalTime(timing);
    if (total != forever) {
        return total;
    }
    return std::max(cursor.loopStart, timing.delay) + timing.duration;
}

}  // namespace engine
