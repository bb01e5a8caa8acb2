// Tween: a weak handle to one running value animation or sequence of a TweenRunner.
// Every operation on a handle whose tween has finished or been killed does nothing, even
// after the runner has reused its slot.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenLoop.h"

namespace engine {

class Tracked;
class TweenRunner;

class Tween {
  public:
    /// Names no tween: every operation does nothing.
    Tween() = default;

    /// Still running, on its own or inside a sequence.
    bool IsActive() const;

    Tween SetEase(Ease ease, float overshoot = defaultOvershoot) const;
    /// Seconds before the tween starts; its start values are read when the delay is over.
    Tween SetDelay(float seconds) const;
    /// `count` runs of the tween, -1 for ever.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// True: advances by real time, whatever the time scale; false (the default): game time.
    Tween SetUpdate(bool independentOfTimeScale) const;
    /// The tween ends, without completing, once `owner` is destroyed.
    Tween SetLink(const Tracked& owner) const;
    /// Runs after every change of the animated value.
    Tween OnUpdate(std::function<void()> callback) const;
    /// Runs once the tween reaches its end, or is killed with completion.
    Tween OnComplete(std::function<void()> callback) const;

    /// Sequences only, and only before they start. The tween placed becomes part of the
    /// sequence, which drives it from then on; its delay and loops must be set before.
    /// Append: after everything placed so far.
    Tween Append(Tween tween) const;
    /// At the same time as the tween appended or joined last.
    Tween Join(Tween tween) const;
    /// At `atTime` seconds from the start of the sequence.
    Tween Insert(float atTime, Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> callback) const;

    /// Ends the tween; with `complete`, first jumps to the end values and runs OnComplete.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    bool operator==(const Tween&) const = default;

  private:
    friend class TweenRunner;

    Tween(TweenRunner* runner, std::uint32_t index, std::uint32_t generation)
        : runner(runner), index(index), generation(generation) {}

    TweenRunner* runner = nullptr;
    std::uint32_t index = 0;
    /// Zero never names a tween.
    std::uint32_t generation = 0;
};

}  // namespace engine
