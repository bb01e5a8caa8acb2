// TweenRunner: makes tweens and advances them once per frame, in the order they were made.
// Callbacks may make, kill and complete tweens, their own included; one that throws ends its
// tween (or the sequence holding it).
#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/base/Tracked.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenKind.h"
#include "engine/tween/TweenParams.h"
#include "engine/tween/TweenPass.h"
#include "engine/tween/TweenStore.h"

namespace engine {

class Random;
class Transform;

class TweenRunner {
  public:
    /// Records made up front; more tweens than this still fit, but making them allocates.
    static constexpr std::size_t defaultCapacity = 1024;

    /// Shakes draw from `random`, which must outlive the runner.
    explicit TweenRunner(Random& random, std::size_t capacity = defaultCapacity);
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// From the getter's value when the tween starts (after its delay) to `to`, written
    /// through the setter. Eases out-quad unless told otherwise, like every tween that
    /// goes from one value to another.
    template <TweenValue T>
    Tween To(std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T to, float duration);

    /// Transform tweens read their start when they start, and end quietly once the
    /// target's object is destroyed: they are linked to it.
    /// World position.
    Tween Move(Transform& target, const glm::vec3& to, float duration);
    Tween LocalMove(Transform& target, const glm::vec3& to, float duration);
    /// Local scale.
    Tween Scale(Transform& target, const glm::vec3& to, float duration);
    /// Local scale pushed by `punch`, swinging `vibrato` times around where it was and
    /// coming back to it exactly (see PunchMotion). Linear unless eased otherwise.
    Tween PunchScale(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    /// Local position, as PunchScale.
    Tween PunchPosition(Transform& target, const glm::vec3& punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f);
    /// Local position jittered by up to `strength` along each axis, drawing from the shared
    /// generator, and back exactly where it was at the end (see ShakeMotion). Linear unless
    /// eased otherwise.
    Tween ShakePosition(Transform& target, float duration, const glm::vec3& strength,
                        int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                        bool fadeOut = true);
    /// World position, to `endPosition` while hopping `numJumps` times `jumpPower` high
    /// (world up); it lands exactly there.
    Tween Jump(Transform& target, const glm::vec3& endPosition, float jumpPower, int numJumps,
               float duration);
    /// Takes `seconds` and animates nothing: a wait before OnComplete.
    Tween Delay(float seconds);
    /// An empty sequence to fill (Append, Join, Insert, ...) before it starts.
    Tween Sequence();

    /// The frame's pass: every tween not inside a sequence advances once, by `gameDelta`
    /// seconds or, when independent of the time scale, by `realDelta`. Tweens made during
    /// the pass wait for the next one. Ignored (with an error) from inside a tween callback.
    void Advance(double gameDelta, double realDelta);
    /// Ends every tween without completing it.
    void KillAll();
    /// Ends, without completing, every tween linked to `owner`.
    void KillLinked(const Tracked& owner);
    /// Tweens running, those inside sequences included.
    std::size_t Count() const { return store.LiveCount(); }

    /// For players who need less motion: punches and shakes made from now on keep their target
    /// still for their whole duration (same timing, same random draws, so the game plays the
    /// same). Callers that move things for show read it too.
    void SetReducedMotion(bool reduced) { reducedMotion = reduced; }
    bool ReducedMotion() const { return reducedMotion; }

  private:
    friend class Tween;

    enum class Placement { Append, Join, Insert };

    static constexpr std::size_t none = TweenStore::none;

    /// A record for a new tween; its index. Throws on a bad duration.
    std::size_t Create(TweenKind kind, float duration, const char* operation);
    std::size_t CreateFor(TweenKind kind, Transform& target, float duration, const char* operation);
    Tween HandleAt(std::size_t index);
    /// The record a handle names, or `none`.
    std::size_t Find(const Tween& tween) const;

    void Kill(const Tween& tween, bool complete);

    /// The live tween named by `tween` whose timing may still change, or `none`.
    std::size_t OpenTiming(const Tween& tween, const char* operation);
    /// The loop bookkeeping again, for a tween whose delay or loops changed.
    void Retime(std::size_t index);
    /// The live, not yet placed sequence named by `sequence`, or `none`; throws on misuse.
    std::size_t OpenSequence(const Tween& sequence, const char* operation);
    void Place(const Tween& sequence, const Tween& tween, Placement placement, float atTime,
               const char* operation);

    /// The amplitude punches and shakes are made with: 0 under reduced motion.
    float MotionAmplitude() const { return reducedMotion ? 0.0f : 1.0f; }

    TweenPass pass;
    TweenStore& store = pass.Store();
    bool reducedMotion = false;
};

template <TweenValue T>
Tween TweenRunner::To(std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    if (!getter || !setter) {
        throw std::invalid_argument("To: a getter and a setter are required");
    }
    const std::size_t index = Create(KindOf<T>(), duration, "To");
    TweenExtra& extra = store.Extra(index);
    extra.access = Accessor<T>{std::move(getter), std::move(setter)};
    TweenParams& params = store.Record(index).params;
    params.value.to = Widen(to);
    BindAccessor(params.value, extra.access);
    return HandleAt(index);
}

}  // namespace engine
