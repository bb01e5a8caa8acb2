// The frame's pass over the tween records, and how one tween, or a sequence with everything
// in it, moves to a position on its clock. User code may make, kill and complete tweens from
// any callback: records are looked up again by index after each call into it.
#include "engine/tween/TweenPass.h"

#include <algorithm>
#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/base/Log.h"
#include "engine/base/RunGuarded.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenErrors.h"
#include "engine/tween/TweenParams.h"
#include "engine/tween/TweenStore.h"

namespace engine {

template <class Call>
[[gnu::always_inline]] inline bool TweenPass::Guard(std::size_t index, const char* what,
                                                    Call&& call) {
    const auto line = [&](const Thrown& thrown) {
        return FailureLine(store.Record(index).kind, what, thrown.reason);
    };
    if (!RunGuarded(line, call)) {
        store.End(store.Root(index));
        return false;
    }
    return store.Alive(index);
}

Transform* TweenPass::TargetOf(std::size_t index) const {
    Tracked* object = Tracked::Resolve(store.Record(index).target);
    // Only transform tweens have a target, and it is always a scene object.
    return object ? &static_cast<SceneObject*>(object)->GetTransform() : nullptr;
}

// Ahead of the pass so that it inlines there: most of a frame is spent here.
[[gnu::always_inline]] inline bool TweenPass::Apply(std::size_t index, float progress) {
    TweenRecord& record = store.Record(index);
    const float eased =
        Evaluate(record.ease, progress,
                 UsesOvershoot(record.ease) ? store.Extra(index).overshoot : defaultOvershoot);
    if (!IsTransformKind(record.kind)) {
        return !IsValueKind(record.kind) ||
               Guard(index, "setter", [&] { WriteValue(record.kind, record.params.value, eased); });
    }
    Transform* target = TargetOf(index);
    if (!target) {
        store.End(index);
        return false;
    }
    WriteTransform(record.kind, record.params, *target, eased, progress, random);
    return true;
}

[[gnu::always_inline]] inline bool TweenPass::Glide(std::size_t index, double position) {
    TweenRecord& record = store.Record(index);
    const LoopTiming timing = record.Timing();
    const double within = position - record.loopStart;
    if (record.ownLink || record.kind == TweenKind::Sequence || !WellInside(timing, within)) {
        return false;
    }
    record.elapsed = position;
    if (Apply(index, Progress(timing, within, IsMirrored(timing.type, record.loop))) &&
        store.Record(index).hasOnUpdate) {
        AfterMove(index, false);
    }
    return true;
}

void TweenPass::Advance(double gameDelta, double realDelta) {
    // Callbacks run only inside passes, this one's or a completion's.
    if (store.InPass()) {
        Log::Error("TweenRunner::Advance called from inside a tween callback; ignored");
        return;
    }
    store.Compact();
    gameDelta = gameDelta > 0 ? gameDelta : 0;
    realDelta = realDelta > 0 ? realDelta : 0;
    const TweenStore::Pass pass = store.OpenPass();
    store.ForEach(pass, [&](std::size_t i) {
        const TweenRecord& record = store.Record(i);
        if (record.placed) {
            return;
        }
        const double delta = record.independent ? realDelta : gameDelta;
        if (record.started) {
            // A tween that has started holds still while its time does.
            if (!(delta > 0) || Glide(i, record.elapsed + delta)) {
                return;
            }
        }
        const double position = SnapToEnd(record.Timing(), record.elapsed + delta);
        if (Goto(i, position) && store.Record(i).completed) {
            store.End(i);
        }
    });
}

bool TweenPass::Complete(std::size_t index) {
    TweenRecord& record = store.Record(index);
    record.finishing = true;
    const double end = CompletionTime(record.Timing(), record.Cursor());
    // Outside a pass this is the only way into callbacks: while they run, records stay put.
    const TweenStore::Pass pass = store.OpenPass();
    return Goto(index, end) && (store.Record(index).completed || Finish(index));
}

bool TweenPass::Goto(std::size_t index, double position) {
    const TweenRecord& record = store.Record(index);
    // Transform tweens meet a lost target when they write to it.
    if (record.ownLink && Tracked::Resolve(store.Extra(index).link) == nullptr) {
        store.End(index);
        return false;
    }
    return record.kind == TweenKind::Sequence ? GotoSequence(index, position)
                                              : GotoLeaf(index, position);
}

bool TweenPass::GotoLeaf(std::size_t index, double position) {
    TweenRecord& record = store.Record(index);
    const double total = TotalTime(record.Timing());
    position = std::clamp(position, 0.0, total);
    const double before = record.elapsed;
    record.elapsed = position;
    float progress = 0.0f;
    if (position < record.delay) {
        record.SetCursor(FirstLoop(record.Timing()));
        // Only a sequence running backwards brings a started tween back into its delay.
        if (!record.started || before <= record.delay) {
            record.completed = false;
            return true;
        }
    } else {
        if (!record.started) {
            record.started = true;
            if (!Begin(index)) {
                return false;
            }
        }
        TweenRecord& current = store.Record(index);
        const LoopTiming timing = current.Timing();
        const LoopPoint point = Seek(timing, current.Cursor(), position);
        current.SetCursor(point.cursor);
        progress = Progress(timing, point.within, point.mirrored);
    }
    return Apply(index, progress) && AfterMove(index, position >= total);
}

bool TweenPass::GotoSequence(std::size_t index, double position) {
    TweenRecord& record = store.Record(index);
    const LoopTiming timing = record.Timing();
    const double total = TotalTime(timing);
    position = std::clamp(position, 0.0, total);
    const LoopPoint from = PointAt(timing, record.Cursor(), record.elapsed);
    const LoopPoint to = Seek(timing, record.Cursor(), position);
    record.SetCursor(to.cursor);
    record.elapsed = position;
    record.started = record.started || position >= timing.delay;
    return PlayAcross(index, from, to) && AfterMove(index, position >= total);
}

bool TweenPass::PlayAcross(std::size_t index, const LoopPoint& from, const LoopPoint& to) {
    // Copied out: the tweens played may make others and move the records.
    const LoopTiming timing = store.Record(index).Timing();
    const double length = timing.duration;
    const bool restart = timing.type == LoopType::Restart;
    // Timeline times: a mirrored loop runs from the end of the timeline to its start.
    const auto startOf = [&](std::int64_t loop) {
        return IsMirrored(timing.type, loop) ? length : 0.0;
    };
    const auto endOf = [&](std::int64_t loop) {
        return IsMirrored(timing.type, loop) ? 0.0 : length;
    };
    const std::int64_t first = from.cursor.loop;
    const std::int64_t last = to.cursor.loop;
    const double fromTime = TimeInLoop(timing, from);
    const double toTime = TimeInLoop(timing, to);
    if (last == first) {
        return PlayTimeline(index, fromTime, toTime);
    }
    if (last > first) {
        if (!PlayTimeline(index, fromTime, endOf(first))) {
            return false;
        }
        for (std::int64_t loop = first + 1; loop <= last; ++loop) {
            if (restart && !PlayTimeline(index, length, 0.0)) {
                return false;
            }
            if (!PlayTimeline(index, startOf(loop), loop == last ? toTime : endOf(loop))) {
                return false;
            }
        }
        return true;
    }
    // Backwards across loops: only inside a yoyo sequence running back.
    if (!PlayTimeline(index, fromTime, startOf(first))) {
        return false;
    }
    for (std::int64_t loop = first - 1; loop >= last; --loop) {
        if (restart && !PlayTimeline(index, 0.0, length)) {
            return false;
        }
        if (!PlayTimeline(index, endOf(loop), loop == last ? toTime : startOf(loop))) {
            return false;
        }
    }
    return true;
}

bool TweenPass::PlayTimeline(std::size_t index, double from, double to) {
    // Placing is refused once a sequence has started, so its timeline stays as it is, and it
    // stays where it is while the sequence lives.
    const SequenceTimeline& timeline = store.Extra(index).timeline;
    return timeline.Sweep(
        from, to,
        [&](const SequenceTimeline::Item& item, SequenceTimeline::Step step, double time) {
            const std::size_t child = store.Find(item.tween);
            if (child == TweenStore::none) {
                return true;
            }
            switch (step) {
                case SequenceTimeline::Step::Forward:
                    if (store.Record(child).completed) {
                        return true;
                    }
                    Goto(child, time);
                    break;
                case SequenceTimeline::Step::Back:
                    Goto(child, time);
                    break;
                case SequenceTimeline::Step::Rewind:
                    Rewind(child);
                    break;
            }
            return store.Alive(index);
        });
}

bool TweenPass::Rewind(std::size_t index) {
    TweenRecord& record = store.Record(index);
    record.completed = false;
    if (!record.started) {
        return true;
    }
    const LoopTiming timing = record.Timing();
    const LoopPoint point = PointAt(timing, record.Cursor(), record.elapsed);
    record.elapsed = 0;
    record.SetCursor(FirstLoop(timing));
    if (record.kind == TweenKind::Sequence) {
        // The start of any loop looks like the start of the first, so one sweep back through
        // the loop it is in will do.
        if (!PlayTimeline(index, TimeInLoop(timing, point), -1.0)) {
            return false;
        }
    } else if (!Apply(index, 0.0f)) {
        return false;
    }
    return AfterMove(index, false);
}

bool TweenPass::Begin(std::size_t index) {
    const TweenKind kind = store.Record(index).kind;
    if (IsValueKind(kind)) {
        return Guard(index, "getter", [&] {
            const glm::vec4 from = ReadValue(kind, store.Record(index).params.value);
            store.Record(index).params.value.from = from;
        });
    }
    if (!IsTransformKind(kind)) {
        return true;
    }
    const Transform* target = TargetOf(index);
    if (!target) {
        store.End(index);
        return false;
    }
    ReadStart(kind, store.Record(index).params, *target);
    return true;
}

bool TweenPass::AfterMove(std::size_t index, bool reached) {
    TweenExtra& extra = store.Extra(index);
    if (store.Record(index).hasOnUpdate) {
        ++extra.updateCalls;
        const bool alive = Guard(index, "OnUpdate", [&] { extra.onUpdate(); });
        --extra.updateCalls;
        if (!alive) {
            return false;
        }
    }
    TweenRecord& record = store.Record(index);
    if (!reached) {
        record.completed = false;
        return true;
    }
    return record.completed || Finish(index);
}

bool TweenPass::Finish(std::size_t index) {
    TweenRecord& record = store.Record(index);
    record.completed = true;
    // A tween of its own ends once complete: kills from its OnComplete change nothing.
    record.finishing = record.finishing || !record.placed;
    if (!record.hasOnComplete) {
        return true;
    }
    TweenExtra& extra = store.Extra(index);
    ++extra.completeCalls;
    const bool alive = Guard(index, "OnComplete", [&] { extra.onComplete(); });
    --extra.completeCalls;
    return alive;
}

}  // namespace engine
