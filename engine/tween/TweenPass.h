// Moving tweens along their clocks: the frame's pass and completing a tween at once. A tween
// is a position on its own clock; moving it writes the value that position stands for, so a
// sequence drives its tweens by position and no time is lost between one tween and the next.
#pragma once

#include <cstddef>

#include "engine/tween/TweenLoop.h"
#include "engine/tween/TweenStore.h"

namespace engine {

class Random;
class Transform;

class TweenPass {
  public:
    /// Room for `capacity` tweens made up front; shakes draw from `random`, which must outlive
    /// the pass.
    TweenPass(std::size_t capacity, Random& random) : store(capacity), random(random) {}

    /// The tweens it moves. Held here, not beside it, so that reaching a record from the pass
    /// takes one step less.
    TweenStore& Store() { return store; }

    /// Every tween not inside a sequence advances once, by `gameDelta` seconds or, when
    /// independent of the time scale, by `realDelta`. Tweens made during the pass wait for the
    /// next one. Ignored (with an error) from inside a tween callback.
    void Advance(double gameDelta, double realDelta);
    /// Jumps a tween to its end (the end of the loop it is in, when it loops for ever) and runs
    /// its OnComplete once. False when it has ended on the way.
    bool Complete(std::size_t index);

  private:
    /// The pass's common case, small enough to inline: a started tween of its own (the caller
    /// knows it has started) that stays well inside the loop it is in moves there. False, having
    /// done nothing, for any other case.
    bool Glide(std::size_t index, double position);
    /// Moves a tween to `position` seconds of its own time: starts it, writes its value,
    /// runs its callbacks. False once it has ended (a callback killed it, or its link or
    /// target is gone).
    bool Goto(std::size_t index, double position);
    bool GotoLeaf(std::size_t index, double position);
    bool GotoSequence(std::size_t index, double position);
    /// Plays a sequence's timeline from one place to another, through loop changes.
    bool PlayAcross(std::size_t index, const LoopPoint& from, const LoopPoint& to);
    /// Sweeps a sequence's timeline between two times of one loop: going forward, the tweens
    /// it reaches move along; going back, they move back and those left behind rewind.
    bool PlayTimeline(std::size_t index, double from, double to);
    /// Back to before its start, showing its start values; OnComplete may run again.
    bool Rewind(std::size_t index);
    /// Reads the start values.
    bool Begin(std::size_t index);
    /// Writes the value at `progress` of a loop (direction applied, not yet eased).
    bool Apply(std::size_t index, float progress);
    /// The target of a transform tween, or null once its object is gone.
    Transform* TargetOf(std::size_t index) const;
    /// OnUpdate, then the end: OnComplete once `reached`.
    bool AfterMove(std::size_t index, bool reached);
    bool Finish(std::size_t index);
    /// Runs user code as a boundary: what it throws is one error line, naming the tween and
    /// what of it failed, and ends the tween's root. False once the tween has ended.
    template <class Call>
    bool Guard(std::size_t index, const char* what, Call&& call);

    TweenStore store;
    Random& random;
};

}  // namespace engine
