// TweenRunner: makes tweens and advances them once per frame, in the order they were made.
// Tweens live in a slot table of compact records. Callbacks may make, kill and complete
// tweens, their own included; one that throws ends its tween (or the sequence holding it).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/SlotTable.h"
#include "engine/base/Tracked.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"

namespace engine {

class Random;
class Transform;

/// What a getter and setter tween can animate: numbers, points and colours.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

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
    std::size_t Count() const { return liveCount; }

  private:
    friend class Tween;

    /// Transform kinds first: the pass tells them apart from the others with one comparison.
    enum class Kind : std::uint8_t {
        Move,
        LocalMove,
        Scale,
        PunchPosition,
        PunchScale,
        Shake,
        Jump,
        Float,
        Vec2,
        Vec3,
        Vec4,
        Delay,
        Callback,
        Sequence,
    };
    enum class Placement { Append, Join, Insert };

    static constexpr std::uint32_t noSlot = SlotTable::none;
    static constexpr std::size_t none = SIZE_MAX;

    struct ValueParams {
        /// Numbers use x; points and colours as many components as they have.
        glm::vec4 from;
        glm::vec4 to;
        /// The Accessor in the tween's Extra, found once rather than on every write.
        const void* accessor;
    };
    struct MoveParams {
        glm::vec3 from;
        glm::vec3 to;
    };
    struct PunchParams {
        glm::vec3 start;
        PunchMotion motion;
    };
    struct JumpParams {
        glm::vec3 from;
        glm::vec3 to;
        JumpMotion motion;
    };
    struct ShakeParams {
        glm::vec3 start;
        ShakeMotion motion;
    };

    /// What the pass reads for every tween, two cache lines: the values of every kind are
    /// stored here, so advancing one touches no other memory than its target (and, for getter
    /// and setter tweens, the setter).
    struct alignas(64) Entry {
        Entry() : value{} {}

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
        /// noSlot for a killed tween, whose record waits for the next pass to be removed.
        std::uint32_t slot = 0;
        float overshoot = defaultOvershoot;
        /// The scene object of a transform tween; also its link unless ownLink.
        Handle target;
        Kind kind = Kind::Delay;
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
        /// Linked to something else than its target: Extra::link.
        bool ownLink : 1 = false;
        /// Inside a sequence: Extra::parent.
        bool placed : 1 = false;
        union {
            ValueParams value;
            MoveParams move;
            PunchParams punch;
            JumpParams jump;
            ShakeParams shake;
        };
    };
    static_assert(sizeof(Entry) == 128);

    template <TweenValue T>
    struct Accessor {
        std::function<T()> get;
        std::function<void(T)> set;
    };
    using Access = std::variant<std::monostate, Accessor<float>, Accessor<glm::vec2>,
                                Accessor<glm::vec3>, Accessor<glm::vec4>>;

    /// A tween's place in a sequence's timeline.
    struct SequenceItem {
        std::uint32_t slot;
        std::uint32_t generation;
        /// Seconds from the start of the timeline.
        double start;
        /// Its delay and all its loops.
        double length;
    };

    /// What only some tweens have.
    struct Extra {
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        Access access;
        /// Sorted by start; insertion order among equal starts.
        std::vector<SequenceItem> items;
        /// Where Join places a tween.
        double lastStart = 0;
        /// Calls of each callback on the stack now: a running callback cannot be replaced.
        int updateCalls = 0;
        int completeCalls = 0;
        Handle link;
        /// The slot of the sequence holding it.
        std::uint32_t parent = noSlot;
    };

    /// Extras in blocks that never move once made: a callback that makes tweens must not move
    /// the function running it. Blocks are large so that the pass finds neighbours close.
    class ExtraBlocks {
      public:
        Extra& operator[](std::size_t index) {
            return blocks[index / blockSize][index % blockSize];
        }
        const Extra& operator[](std::size_t index) const {
            return blocks[index / blockSize][index % blockSize];
        }
        void Reserve(std::size_t capacity);
        void Add();
        /// Drops the records from `count` on, with the callbacks they hold.
        void Shrink(std::size_t count);

      private:
        static constexpr std::size_t blockSize = 64;
        std::vector<std::unique_ptr<Extra[]>> blocks;
        std::size_t size = 0;
    };

    /// Where a tween's time falls: which loop and how far into it.
    struct LoopPoint {
        std::int64_t loop;
        /// Seconds into the loop in the loop's own direction; negative while in the delay.
        double within;
        /// A backward loop of a yoyo.
        bool mirrored;
    };

    template <TweenValue T>
    static constexpr Kind KindOf() {
        if constexpr (std::same_as<T, float>) {
            return Kind::Float;
        } else if constexpr (std::same_as<T, glm::vec2>) {
            return Kind::Vec2;
        } else if constexpr (std::same_as<T, glm::vec3>) {
            return Kind::Vec3;
        } else {
            return Kind::Vec4;
        }
    }
    template <TweenValue T>
    static glm::vec4 Widen(const T& value) {
        if constexpr (std::same_as<T, float>) {
            return glm::vec4(value, 0.0f, 0.0f, 0.0f);
        } else if constexpr (std::same_as<T, glm::vec2>) {
            return glm::vec4(value, 0.0f, 0.0f);
        } else if constexpr (std::same_as<T, glm::vec3>) {
            return glm::vec4(value, 0.0f);
        } else {
            return value;
        }
    }
    template <TweenValue T>
    static T Narrow(const glm::vec4& value) {
        if constexpr (std::same_as<T, float>) {
            return value.x;
        } else {
            return T(value);
        }
    }

    /// Throws std::invalid_argument unless `seconds` is finite and not negative.
    static void CheckSeconds(float seconds, const char* operation, const char* what);
    /// A record for a new tween; its index in `entries`.
    std::size_t Create(Kind kind, float duration, const char* operation);
    std::size_t CreateFor(Kind kind, Transform& target, float duration, const char* operation);
    Tween HandleAt(std::size_t index);
    /// The record a handle names, or `none`.
    std::size_t Find(const Tween& tween) const;
    std::size_t Find(const SequenceItem& item) const;
    bool Alive(std::size_t index) const { return entries[index].slot != noSlot; }
    /// The tween that a tween inside sequences belongs to.
    std::size_t Root(std::size_t index) const;
    static double Total(const Entry& entry);
    /// Where the tween stands now.
    static LoopPoint Here(const Entry& entry);
    /// Where `position` falls; moves the tween's loop bookkeeping there.
    static LoopPoint Seek(Entry& entry, double position);
    /// Back to the first loop, as before the tween started.
    static void ResetLoops(Entry& entry);
    /// The loop bookkeeping again, for a tween whose delay or loops changed.
    static void Retime(Entry& entry);
    static bool Mirrored(const Entry& entry, std::int64_t loop);
    /// How far through its loop, 0 ... 1, `within` seconds into it is (a zero-length loop is
    /// at its end).
    static float Progress(const Entry& entry, double within, bool mirrored);
    /// The tween it is linked to: its own link, or its target.
    Handle LinkOf(std::size_t index) const;

    /// The pass's common case, small enough to inline: a started tween of its own (the caller
    /// knows it has started) that stays inside the loop it is in moves there. False, having done
    /// nothing, for any other case.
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
    template <TweenValue T>
    bool Read(std::size_t index);
    /// Writes the value at `progress` of a loop (direction applied, not yet eased).
    bool Apply(std::size_t index, float progress);
    /// Apply for the kinds that are not transform tweens.
    bool ApplyOther(std::size_t index, float eased);
    template <TweenValue T>
    bool Write(std::size_t index, const glm::vec4& value);
    /// Points a getter and setter tween at its Accessor, after making it or moving its Extra.
    void BindAccessor(std::size_t index);
    Transform* TargetOf(const Entry& entry) const;
    /// OnUpdate, then the end: OnComplete once `reached`.
    bool AfterMove(std::size_t index, bool reached);
    bool Finish(std::size_t index);
    /// Runs user code as a boundary: what it throws is logged and ends the tween's root.
    template <class Call>
    bool Guard(std::size_t index, const char* what, Call&& call);
    /// One error line naming the tween and what of it failed; its root ends.
    bool Fail(std::size_t index, const char* what, const char* message);

    void Kill(const Tween& tween, bool complete);
    /// Ends a tween and those inside it, without callbacks.
    void End(std::size_t index);
    void RemoveHoles();

    /// The live, not yet placed sequence named by `sequence`, or `none`; throws on misuse.
    std::size_t OpenSequence(const Tween& sequence, const char* operation);
    void Place(const Tween& sequence, const Tween& tween, Placement placement, float atTime,
               const char* operation);
    /// The live tween named by `tween` whose timing may still change, or `none`.
    std::size_t OpenTiming(const Tween& tween, const char* operation);

    std::vector<Entry> entries;
    ExtraBlocks extras;
    SlotTable slots;
    std::size_t liveCount = 0;
    std::size_t holes = 0;
    /// Kills with completion on the stack, outside a pass: their callbacks are running, so
    /// records must keep their indices, as during a pass.
    int completing = 0;
    bool inPass = false;
    Random& random;
};

template <TweenValue T>
Tween TweenRunner::To(std::type_identity_t<std::function<T()>> getter,
                      std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    if (!getter || !setter) {
        throw std::invalid_argument("To: a getter and a setter are required");
    }
    const std::size_t index = Create(KindOf<T>(), duration, "To");
    entries[index].value.to = Widen(to);
    extras[index].access = Accessor<T>{std::move(getter), std::move(setter)};
    BindAccessor(index);
    return HandleAt(index);
}

}  // namespace engine
