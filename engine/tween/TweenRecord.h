// What the runner keeps of one tween: a record of two cache lines that the frame's pass reads
// for every tween, and the extra state that only some tweens have.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/SlotTable.h"
#include "engine/base/Tracked.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceTimeline.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenLoop.h"
#include "engine/tween/TweenParams.h"

namespace engine {

struct alignas(64) TweenRecord {
    /// Seconds of the tween's own time, its delay included.
    double elapsed = 0;
    /// Where on that time the loop it is in began.
    double loopStart = 0;
    /// Of one loop; of a sequence, the length of its timeline.
    double duration = 0;
    float delay = 0;
    /// -1: for ever.
    int loops = 1;
    /// Loops finished before the one it is in.
    std::uint32_t loop = 0;
    /// The slot its handles name; the handle list's `ended` for a killed tween, whose record
    /// waits for the next pass to be removed.
    std::uint32_t slot = 0;
    /// Where its TweenExtra is in the store.
    std::uint32_t extra = 0;
    /// The scene object of a transform tween; also its link unless ownLink.
    Handle target;
    TweenKind kind = TweenKind::Delay;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool independent : 1 = false;
    /// The delay is over and the start values were read.
    bool started : 1 = false;
    /// At its end; OnComplete has run.
    bool completed : 1 = false;
    /// Being completed and ended: further kills wait for that to finish.
    bool finishing : 1 = false;
    bool hasOnUpdate : 1 = false;
    bool hasOnComplete : 1 = false;
    /// Linked to something else than its target: TweenExtra::link.
    bool ownLink : 1 = false;
    /// Inside a sequence: TweenExtra::parent.
    bool placed : 1 = false;
    TweenParams params;

    LoopTiming Timing() const { return {delay, duration, loops, loopType}; }
    LoopCursor Cursor() const { return {loop, loopStart}; }
    void SetCursor(LoopCursor cursor) {
        loop = cursor.loop;
        loopStart = cursor.loopStart;
    }
};
static_assert(sizeof(TweenRecord) == 128);

/// What only some tweens have, or the pass needs only now and then.
struct TweenExtra {
    /// Read by the back easings only.
    float overshoot = defaultOvershoot;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    /// The getter and setter of a value tween.
    Access access;
    /// The tweens a sequence holds.
    SequenceTimeline timeline;
    /// Calls of each callback on the stack now: a running callback cannot be replaced.
    int updateCalls = 0;
    int completeCalls = 0;
    Handle link;
    /// The slot of the sequence holding it.
    std::uint32_t parent = SlotTable<std::uint32_t>::none;
};

}  // namespace engine
