// The runner's front: making tweens of every kind, placing them in sequences, and ending
// them. The records live in the store, and the pass moves them.
#include "engine/tween/TweenRunner.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenErrors.h"

namespace engine {

// The pass keeps a reference to `random`, so it must outlive the runner.
TweenRunner::TweenRunner(Random& random, std::size_t capacity) : pass(capacity, random) {}

std::size_t TweenRunner::Create(TweenKind kind, float duration, const char* operation) {
    // Checked before the record is added, so a refused duration leaves nothing in the store.
    CheckSeconds(duration, operation, "the duration");
    return store.Add(kind, duration);
}

std::size_t TweenRunner::CreateFor(TweenKind kind, Transform& target, float duration,
                                   const char* operation) {
    const std::size_t index = Create(kind, duration, operation);
    // Kept as a handle, not a pointer: the pass resolves it at each write and ends the tween once
    // the object is gone.
    store.Record(index).target = target.GetObject().GetHandle();
    return index;
}

// A handle names a slot and its generation rather than a record's index, which is good only for
// the moment.
Tween TweenRunner::HandleAt(std::size_t index) {
    const SlotId id = store.IdOf(index);
    return Tween(this, id.index, id.generation);
}

std::size_t TweenRunner::Find(const Tween& tween) const {
    // Slots are numbered per runner, so another runner's tween must not be looked up here: it
    // could match an unrelated one.
    return tween.runner == this ? store.Find({tween.index, tween.generation}) : none;
}

Tween TweenRunner::Move(Transform& target, const glm::vec3& to, float duration) {
    const std::size_t index = CreateFor(TweenKind::Move, target, duration, "Move");
    // Only the end is set here. Begin reads the start once the delay is over, so the move sets out
    // from wherever the target is by then.
    store.Record(index).params.move.to = to;
    return HandleAt(index);
}

Tween TweenRunner::LocalMove(Transform& target, const glm::vec3& to, float duration) {
    const std::size_t index = CreateFor(TweenKind::LocalMove, target, duration, "LocalMove");
    store.Record(index).params.move.to = to;
    return HandleAt(index);
}

Tween TweenRunner::Scale(Transform& target, const glm::vec3& to, float duration) {
    const std::size_t index = CreateFor(TweenKind::Scale, target, duration, "Scale");
    store.Record(index).params.move.to = to;
    return HandleAt(index);
}

Tween TweenRunner::PunchScale(Transform& target, const glm::vec3& punch, float duration,
                              int vibrato, float elasticity) {
    const std::size_t index = CreateFor(TweenKind::PunchScale, target, duration, "PunchScale");
    TweenRecord& record = store.Record(index);
    record.params.punch.motion = PunchMotion{punch * MotionAmplitude(), vibrato, elasticity};
    // Replaces the record's default OutQuad: Offset is given eased progress, and Linear leaves
    // that equal to the clock's.
    record.ease = Ease::Linear;
    return HandleAt(index);
}

Tween TweenRunner::PunchPosition(Transform& target, const glm::vec3& punch, float duration,
                                 int vibrato, float elasticity) {
    const std::size_t index =
        CreateFor(TweenKind::PunchPosition, target, duration, "PunchPosition");
    TweenRecord& record = store.Record(index);
    record.params.punch.motion = PunchMotion{punch * MotionAmplitude(), vibrato, elasticity};
    record.ease = Ease::Linear;
    return HandleAt(index);
}

Tween TweenRunner::ShakePosition(Transform& target, float duration, const glm::vec3& strength,
                                 int vibrato, float randomness, bool snapping, bool fadeOut) {
    const std::size_t index =
        CreateFor(TweenKind::ShakePosition, target, duration, "ShakePosition");
    TweenRecord& record = store.Record(index);
    record.params.shake.motion = ShakeMotion(strength, vibrato, randomness, snapping, fadeOut);
    // Only the motion changes. The tween keeps its duration and callbacks, so whatever is timed
    // around it plays as before.
    if (reducedMotion) {
        record.params.shake.motion.HoldStill();
    }
    record.ease = Ease::Linear;
    return HandleAt(index);
}

Tween TweenRunner::Jump(Transform& target, const glm::vec3& endPosition, float jumpPower,
                        int numJumps, float duration) {
    // Checked before CreateFor, so the throw leaves no record behind. Zero is let through.
    if (numJumps < 0) {
        throw std::invalid_argument("Jump: the number of jumps cannot be negative");
    }
    const std::size_t index = CreateFor(TweenKind::Jump, target, duration, "Jump");
    TweenRecord& record = store.Record(index);
    record.params.jump.to = endPosition;
    // The ease stays OutQuad for the path, while the hops follow plain progress: halfway through
    // the time the target is 0.75 of the way along, but Height is given 0.5.
    record.params.jump.motion = JumpMotion{jumpPower, numJumps};
    return HandleAt(index);
}

Tween TweenRunner::Delay(float seconds) {
    return HandleAt(Create(TweenKind::Delay, seconds, "Delay"));
}

Tween TweenRunner::Sequence() {
    // Starts with an empty timeline of length 0; Place lengthens it.
    return HandleAt(Create(TweenKind::Sequence, 0.0f, "Sequence"));
}

void TweenRunner::Advance(double gameDelta, double realDelta) {
    pass.Advance(gameDelta, realDelta);
}

void TweenRunner::Kill(const Tween& tween, bool complete) {
    const std::size_t index = Find(tween);
    // A tween being completed is ended by whoever is completing it, so a kill from its own
    // OnComplete does nothing here.
    if (index == none || store.Record(index).finishing) {
        return;
    }
    // False means it ended on the way, through a callback or a lost target, and there is nothing
    // left to end.
    if (complete && !pass.Complete(index)) {
        return;
    }
    if (store.Alive(index)) {
        store.End(index);
    }
}

void TweenRunner::KillAll() {
    // Ended records stay until the next pass removes them, so the indices hold during the loop.
    // Unlike Kill, this does not look at `finishing`.
    for (std::size_t i = 0; i < store.Size(); ++i) {
        store.End(i);
    }
}

void TweenRunner::KillLinked(const Tracked& owner) {
    const Handle handle = owner.GetHandle();
    for (std::size_t i = 0; i < store.Size(); ++i) {
        if (store.Alive(i) && store.LinkOf(i) == handle) {
            store.End(i);
        }
    }
}

// Gives the index for a timing change, or none for a tween that has ended. A placed tween is
// refused because its sequence took its length when placing it and would not notice a new one.
std::size_t TweenRunner::OpenTiming(const Tween& tween, const char* operation) {
    const std::size_t index = Find(tween);
    if (index != none && store.Record(index).placed) {
        throw std::logic_error(std::string(operation) +
                               ": a tween inside a sequence keeps the timing it was placed with");
    }
    return index;
}

void TweenRunner::Retime(std::size_t index) {
    TweenRecord& record = store.Record(index);
    const LoopTiming timing = record.Timing();
    // The old cursor was measured with the old timing, so the search starts again from the first
    // loop; elapsed is kept. With one-second loops and 2.3 seconds elapsed, raising the delay from
    // 0 to 0.5 moves the loop's start from 2 to 1.5.
    record.SetCursor(Seek(timing, FirstLoop(timing), record.elapsed).cursor);
}

std::size_t TweenRunner::OpenSequence(const Tween& sequence, const char* operation) {
    const std::size_t index = Find(sequence);
    if (index == none) {
        return none;
    }
    const TweenRecord& record = store.Record(index);
    const std::string name(operation);
    if (record.kind != TweenKind::Sequence) {
        throw std::logic_error(name + ": only a sequence holds other tweens");
    }
    // Both tests are needed: a sequence waiting in its delay has elapsed time but has not started,
    // and one without a delay can start in a pass of zero seconds. PlayTimeline relies on the
    // timeline staying unchanged from then on.
    if (record.started || record.elapsed > 0) {
        throw std::logic_error(name + ": a sequence cannot change once it has started");
    }
    if (record.placed) {
        throw std::logic_error(name + ": a sequence cannot change once it is inside another");
    }
    return index;
}

// Every check comes before the first change, so a throw leaves both tweens as they were. A
// sequence or tween that has already ended is ignored without an error.
void TweenRunner::Place(const Tween& sequence, const Tween& tween, Placement placement,
                        float atTime, const char* operation) {
    const std::size_t index = OpenSequence(sequence, operation);
    if (index == none) {
        return;
    }
    const std::string name(operation);
    if (tween.runner && tween.runner != this) {
        throw std::logic_error(name + ": the tween belongs to another runner");
    }
    const std::size_t child = Find(tween);
    if (child == none) {
        return;
    }
    const TweenRecord& placed = store.Record(child);
    // Longer circles cannot form either: once A is inside B, OpenSequence refuses to put B into A.
    if (child == index) {
        throw std::logic_error(name + ": a sequence cannot hold itself");
    }
    if (placed.placed) {
        throw std::logic_error(name + ": the tween is in a sequence already");
    }
    if (placed.started || placed.elapsed > 0) {
        throw std::logic_error(name + ": the tween has started running on its own");
    }
    // Covers the delay and all loops: a delay of 0.5 and three loops of 1 second take up 3.5
    // seconds of the timeline.
    const double length = TotalTime(placed.Timing());
    if (length == forever) {
        throw std::invalid_argument(name + ": a tween that loops for ever has no end to follow");
    }
    SequenceTimeline& timeline = store.Extra(index).timeline;
    const SlotId id = store.IdOf(child);
    switch (placement) {
        case Placement::Append:
            timeline.Append(id, length);
            break;
        case Placement::Join:
            timeline.Join(id, length);
            break;
        case Placement::Insert:
            CheckSeconds(atTime, operation, "the time");
            timeline.Insert(atTime, id, length);
            break;
    }
    // Timing() reads the record's duration, so it has to follow the timeline after each placement.
    store.Record(index).duration = timeline.Duration();
    // From here Advance passes over the child and only the sequence moves it; otherwise it would
    // move twice a frame.
    store.Record(child).placed = true;
    // Kept as a slot, like the timeline's own ids, not as an index.
    store.Extra(child).parent = store.Record(index).slot;
}

}  // namespace engine
