// The handle's operations: each finds its tween through the runner's store and does nothing
// when the tween is gone.
#include "engine/tween/Tween.h"

#include <stdexcept>
#include <string>

#include "engine/base/Tracked.h"
#include "engine/tween/TweenErrors.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// A default handle has no runner, so the pointer is tested before the lookup, here and in the
// other operations.
bool Tween::IsActive() const {
    return runner && runner->Find(*this) != TweenRunner::none;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    const std::size_t index = runner ? runner->Find(*this) : TweenRunner::none;
    if (index == TweenRunner::none) {
        return *this;
    }
    TweenRecord& record = runner->store.Record(index);
    // Tested before anything is written, so a refused call leaves the sequence as it was.
    if (record.kind == TweenKind::Sequence) {
        throw std::logic_error("SetEase: a sequence has no easing of its own; ease its tweens");
    }
    record.ease = ease;
    // Stored for every ease, though only the back easings use it. A later call without an
    // overshoot puts the default back: SetEase(OutBack, 3) followed by SetEase(InBack) leaves
    // 1.70158, not 3.
    runner->store.Extra(index).overshoot = overshoot;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Comes before the lookup, so a bad delay throws even when the handle's tween is gone.
    CheckSeconds(seconds, "SetDelay", "the delay");
    const std::size_t index = runner ? runner->OpenTiming(*this, "SetDelay") : TweenRunner::none;
    if (index != TweenRunner::none) {
        runner->store.Record(index).delay = seconds;
        // Follows the write, so that Retime finds the new delay in the record.
        runner->Retime(index);
    }
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    // Refuses 0 and everything below -1, whether or not the tween still exists.
    if (count < 1 && count != -1) {
        throw std::invalid_argument("SetLoops: the count must be at least 1, or -1 for ever, not " +
                                    std::to_string(count));
    }
    const std::size_t index = runner ? runner->OpenTiming(*this, "SetLoops") : TweenRunner::none;
    if (index != TweenRunner::none) {
        TweenRecord& record = runner->store.Record(index);
        record.loops = count;
        record.loopType = type;
        runner->Retime(index);
    }
    return *this;
}

Tween Tween::SetUpdate(bool independentOfTimeScale) const {
    const std::size_t index = runner ? runner->OpenTiming(*this, "SetUpdate") : TweenRunner::none;
    if (index != TweenRunner::none) {
        runner->store.Record(index).independent = independentOfTimeScale;
    }
    return *this;
}

Tween Tween::SetLink(const Tracked& owner) const {
    const std::size_t index = runner ? runner->Find(*this) : TweenRunner::none;
    if (index != TweenRunner::none) {
        // The flag in the record and the handle in the extra belong together. Only the owner's
        // handle is kept, not the reference passed in.
        runner->store.Record(index).ownLink = true;
        runner->store.Extra(index).link = owner.GetHandle();
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    const std::size_t index = runner ? runner->Find(*this) : TweenRunner::none;
    if (index == TweenRunner::none) {
        return *this;
    }
    TweenExtra& extra = runner->store.Extra(index);
    // Assigning to a std::function destroys the callable it held, which must not happen while that
    // callable is still executing.
    if (extra.updateCalls > 0) {
        throw std::logic_error("OnUpdate: a callback cannot be replaced while it runs");
    }
    // Read before the move below, which leaves `callback` in an unspecified state. An empty
    // callback clears the flag and so takes the old one away.
    runner->store.Record(index).hasOnUpdate = static_cast<bool>(callback);
    extra.onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    const std::size_t index = runner ? runner->Find(*this) : TweenRunner::none;
    if (index == TweenRunner::none) {
        return *this;
    }
    TweenExtra& extra = runner->store.Extra(index);
    // Counted apart from the update calls, so this test alone does not stop an OnUpdate callback
    // from replacing OnComplete.
    if (extra.completeCalls > 0) {
        throw std::logic_error("OnComplete: a callback cannot be replaced while it runs");
    }
    runner->store.Record(index).hasOnComplete = static_cast<bool>(callback);
    extra.onComplete = std::move(callback);
    return *this;
}

Tween Tween::Append(Tween tween) const {
    if (runner) {
        runner->Place(*this, tween, TweenRunner::Placement::Append, 0.0f, "Append");
    }
    return *this;
}

Tween Tween::Join(Tween tween) const {
    if (runner) {
        runner->Place(*this, tween, TweenRunner::Placement::Join, 0.0f, "Join");
    }
    return *this;
}

Tween Tween::Insert(float atTime, Tween tween) const {
    if (runner) {
        runner->Place(*this, tween, TweenRunner::Placement::Insert, atTime, "Insert");
    }
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    CheckSeconds(seconds, "AppendInterval", "the interval");
    const std::size_t index =
        runner ? runner->OpenSequence(*this, "AppendInterval") : TweenRunner::none;
    if (index != TweenRunner::none) {
        SequenceTimeline& timeline = runner->store.Extra(index).timeline;
        timeline.AppendInterval(seconds);
        // The record keeps its own copy of the timeline's length, which must follow each change: a
        // 2 s sequence given a 0.5 s interval becomes 2.5 s here.
        runner->store.Record(index).duration = timeline.Duration();
    }
    return *this;
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
    // The sequence is checked before Create, so a handle that is gone or refused leaves no
    // callback tween behind without a sequence to run it.
    if (!runner || runner->OpenSequence(*this, "AppendCallback") == TweenRunner::none) {
        return *this;
    }
    // The callback becomes the OnComplete of a tween that takes no time, so it runs when the
    // sequence reaches that place.
    const std::size_t index = runner->Create(TweenKind::Callback, 0.0f, "AppendCallback");
    const Tween step = runner->HandleAt(index);
    step.OnComplete(std::move(callback));
    // Gives back the sequence's handle rather than the step's, so chained calls go on building the
    // sequence.
    return Append(step);
}

void Tween::Kill(bool complete) const {
    if (runner) {
        runner->Kill(*this, complete);
    }
}

}  // namespace engine
