// The tween records and the frame's pass. A tween is a position on its own clock; moving
// it writes the value that position stands for, so a sequence drives its tweens by
// position and no time is lost between one tween and the next.
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/common.hpp>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr double forever = std::numeric_limits<double>::infinity();
/// Seconds: closer than this to its end, a tween has reached it.
constexpr double endTolerance = 1e-6;

const char* KindName(std::uint8_t kind) {
    static constexpr const char* names[] = {
        "Move",  "LocalMove", "Scale", "PunchPosition", "PunchScale", "ShakePosition", "Jump",
        "Float", "Vec2",      "Vec3",  "Vec4",          "Delay",      "Callback",      "Sequence"};
    return names[kind];
}

/// A root's world position is its local one: no matrices needed for most moving objects.
void MoveTo(Transform& target, const glm::vec3& position) {
    if (target.GetObject().GetParent()) {
        target.SetPosition(position);
    } else {
        target.SetLocalPosition(position);
    }
}

}  // namespace

void TweenRunner::CheckSeconds(float seconds, const char* operation, const char* what) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument(std::string(operation) + ": " + what +
                                    " must be a finite number of seconds, not negative");
    }
}

TweenRunner::TweenRunner(Random& random, std::size_t capacity) : random(random) {
    entries.reserve(capacity);
    slots.Reserve(capacity);
    extras.Reserve(capacity);
}

void TweenRunner::ExtraBlocks::Reserve(std::size_t capacity) {
    while (blocks.size() * blockSize < capacity) {
        blocks.push_back(std::make_unique<Extra[]>(blockSize));
    }
}

void TweenRunner::ExtraBlocks::Add() {
    Reserve(size + 1);
    ++size;
}

void TweenRunner::ExtraBlocks::Shrink(std::size_t count) {
    for (std::size_t i = count; i < size; ++i) {
        (*this)[i] = Extra{};
    }
    size = std::min(size, count);
}

std::size_t TweenRunner::Create(Kind kind, float duration, const char* operation) {
    CheckSeconds(duration, operation, "the duration");
    const std::size_t index = entries.size();
    const std::uint32_t slotIndex = slots.Acquire(static_cast<std::uint32_t>(index)).index;
    Entry& entry = entries.emplace_back();
    extras.Add();
    entry.duration = duration;
    entry.slot = slotIndex;
    entry.kind = kind;
    ++liveCount;
    return index;
}

std::size_t TweenRunner::CreateFor(Kind kind, Transform& target, float duration,
                                   const char* operation) {
    const std::size_t index = Create(kind, duration, operation);
    entries[index].target = target.GetObject().GetHandle();
    return index;
}

Tween TweenRunner::HandleAt(std::size_t index) {
    const std::uint32_t slot = entries[index].slot;
    return Tween(this, slot, slots.Generation(slot));
}

std::size_t TweenRunner::Find(const Tween& tween) const {
    const std::uint32_t entry =
        tween.runner == this ? slots.Find(tween.index, tween.generation) : SlotTable::none;
    return entry == SlotTable::none ? none : entry;
}

std::size_t TweenRunner::Find(const SequenceItem& item) const {
    const std::uint32_t entry = slots.Find(item.slot, item.generation);
    return entry == SlotTable::none ? none : entry;
}

std::size_t TweenRunner::Root(std::size_t index) const {
    while (entries[index].placed) {
        const std::uint32_t parent = extras[index].parent;
        const std::size_t up = slots.EntryAt(parent);
        // A killed tween may outlive its sequence, whose slot may be someone else's now.
        if (up >= entries.size() || entries[up].slot != parent) {
            break;
        }
        index = up;
    }
    return index;
}

// Inlined: on the pass's way to a setter, the call of the setter itself should be the only cost.
template <class Call>
[[gnu::always_inline]] inline bool TweenRunner::Guard(std::size_t index, const char* what,
                                                      Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return Fail(index, what, error.what());
    } catch (...) {
        return Fail(index, what, "an exception that is not a std::exception");
    }
    return Alive(index);
}

bool TweenRunner::Fail(std::size_t index, const char* what, const char* message) {
    const Kind kind = entries[index].kind;
    Log::Error(kind == Kind::Callback ? std::string("sequence callback: ") + message
                                      : std::string(KindName(static_cast<std::uint8_t>(kind))) +
                                            " tween " + what + ": " + message);
    End(Root(index));
    return false;
}

template <TweenValue T>
bool TweenRunner::Read(std::size_t index) {
    return Guard(index, "getter", [&] {
        const T value = static_cast<const Accessor<T>*>(entries[index].value.accessor)->get();
        entries[index].value.from = Widen(value);
    });
}

template <TweenValue T>
bool TweenRunner::Write(std::size_t index, const glm::vec4& value) {
    return Guard(index, "setter", [&] {
        static_cast<const Accessor<T>*>(entries[index].value.accessor)->set(Narrow<T>(value));
    });
}

void TweenRunner::BindAccessor(std::size_t index) {
    std::visit(
        [&]<class A>(const A& access) {
            if constexpr (!std::same_as<A, std::monostate>) {
                entries[index].value.accessor = &access;
            }
        },
        extras[index].access);
}

Tween TweenRunner::Move(Transform& target, const glm::vec3& to, float duration) {
    const std::size_t index = CreateFor(Kind::Move, target, duration, "Move");
    entries[index].move.to = to;
    return HandleAt(index);
}

Tween TweenRunner::LocalMove(Transform& target, const glm::vec3& to, float duration) {
    const std::size_t index = CreateFor(Kind::LocalMove, target, duration, "LocalMove");
    entries[index].move.to = to;
    return HandleAt(index);
}

Tween TweenRunner::Scale(Transform& target, const glm::vec3& to, float duration) {
    const std::size_t index = CreateFor(Kind::Scale, target, duration, "Scale");
    entries[index].move.to = to;
    return HandleAt(index);
}

Tween TweenRunner::PunchScale(Transform& target, const glm::vec3& punch, float duration,
                              int vibrato, float elasticity) {
    const std::size_t index = CreateFor(Kind::PunchScale, target, duration, "PunchScale");
    entries[index].punch.motion = PunchMotion{punch, vibrato, elasticity};
    entries[index].ease = Ease::Linear;
    return HandleAt(index);
}

Tween TweenRunner::PunchPosition(Transform& target, const glm::vec3& punch, float duration,
                                 int vibrato, float elasticity) {
    const std::size_t index = CreateFor(Kind::PunchPosition, target, duration, "PunchPosition");
    entries[index].punch.motion = PunchMotion{punch, vibrato, elasticity};
    entries[index].ease = Ease::Linear;
    return HandleAt(index);
}

Tween TweenRunner::ShakePosition(Transform& target, float duration, const glm::vec3& strength,
                                 int vibrato, float randomness, bool snapping, bool fadeOut) {
    const std::size_t index = CreateFor(Kind::Shake, target, duration, "ShakePosition");
    entries[index].shake.motion = ShakeMotion(strength, vibrato, randomness, snapping, fadeOut);
    entries[index].ease = Ease::Linear;
    return HandleAt(index);
}

Tween TweenRunner::Jump(Transform& target, const glm::vec3& endPosition, float jumpPower,
                        int numJumps, float duration) {
    if (numJumps < 0) {
        throw std::invalid_argument("Jump: the number of jumps cannot be negative");
    }
    const std::size_t index = CreateFor(Kind::Jump, target, duration, "Jump");
    entries[index].jump.to = endPosition;
    entries[index].jump.motion = JumpMotion{jumpPower, numJumps};
    return HandleAt(index);
}

Tween TweenRunner::Delay(float seconds) {
    return HandleAt(Create(Kind::Delay, seconds, "Delay"));
}

Tween TweenRunner::Sequence() {
    return HandleAt(Create(Kind::Sequence, 0.0f, "Sequence"));
}

double TweenRunner::Total(const Entry& entry) {
    if (entry.loops < 0) {
        return entry.duration > 0 ? forever : entry.delay;
    }
    return entry.delay + entry.duration * entry.loops;
}

bool TweenRunner::Mirrored(const Entry& entry, std::int64_t loop) {
    return entry.loopType == LoopType::Yoyo && loop % 2 == 1;
}

void TweenRunner::ResetLoops(Entry& entry) {
    entry.loop = 0;
    entry.loopStart = entry.delay;
}

void TweenRunner::Retime(Entry& entry) {
    ResetLoops(entry);
    Seek(entry, entry.elapsed);
}

TweenRunner::LoopPoint TweenRunner::Here(const Entry& entry) {
    const double within = std::min(entry.elapsed - entry.loopStart, entry.duration);
    return {entry.loop, within, Mirrored(entry, entry.loop)};
}

TweenRunner::LoopPoint TweenRunner::Seek(Entry& entry, double position) {
    if (position < entry.delay) {
        ResetLoops(entry);
        return {0, position - entry.delay, false};
    }
    const double length = entry.duration;
    const std::uint32_t last = entry.loops > 0      ? static_cast<std::uint32_t>(entry.loops - 1)
                               : entry.duration > 0 ? UINT32_MAX
                                                    : 0;
    if (length <= 0) {
        entry.loop = last;
        entry.loopStart = entry.delay;
        return {last, 0.0, Mirrored(entry, last)};
    }
    double within = position - entry.loopStart;
    // Frames move a few loops at most; a jump further is counted out at once.
    if (within > 4 * length || within < -length) {
        const double loop = std::ceil((position - entry.delay) / length) - 1.0;
        entry.loop = static_cast<std::uint32_t>(std::clamp(loop, 0.0, static_cast<double>(last)));
        entry.loopStart = entry.delay + entry.loop * length;
        within = position - entry.loopStart;
    }
    // A loop's end belongs to that loop, so a tween stopped exactly there shows its end.
    while (within > length && entry.loop < last) {
        entry.loopStart += length;
        ++entry.loop;
        within = position - entry.loopStart;
    }
    while (within <= 0 && entry.loop > 0) {
        entry.loopStart -= length;
        --entry.loop;
        within = position - entry.loopStart;
    }
    return {entry.loop, std::clamp(within, 0.0, length), Mirrored(entry, entry.loop)};
}

float TweenRunner::Progress(const Entry& entry, double within, bool mirrored) {
    const float share = entry.duration > 0 ? static_cast<float>(within / entry.duration) : 1.0f;
    return mirrored ? 1.0f - share : share;
}

Handle TweenRunner::LinkOf(std::size_t index) const {
    return entries[index].ownLink ? extras[index].link : entries[index].target;
}

Transform* TweenRunner::TargetOf(const Entry& entry) const {
    Tracked* object = Tracked::Resolve(entry.target);
    // Only transform tweens have a target, and it is always a scene object.
    return object ? &static_cast<SceneObject*>(object)->GetTransform() : nullptr;
}

// Ahead of the pass so that it inlines there: most of a frame is spent here.
[[gnu::always_inline]] inline bool TweenRunner::Apply(std::size_t index, float progress) {
    Entry& entry = entries[index];
    const float eased = Evaluate(entry.ease, progress, entry.overshoot);
    if (entry.kind > Kind::Jump) {
        return ApplyOther(index, eased);
    }
    Transform* target = TargetOf(entry);
    if (!target) {
        End(index);
        return false;
    }
    switch (entry.kind) {
        case Kind::Move:
            MoveTo(*target, glm::mix(entry.move.from, entry.move.to, eased));
            break;
        case Kind::LocalMove:
            target->SetLocalPosition(glm::mix(entry.move.from, entry.move.to, eased));
            break;
        case Kind::Scale:
            target->SetLocalScale(glm::mix(entry.move.from, entry.move.to, eased));
            break;
        case Kind::PunchPosition:
            target->SetLocalPosition(entry.punch.start + entry.punch.motion.Offset(eased));
            break;
        case Kind::PunchScale:
            target->SetLocalScale(entry.punch.start + entry.punch.motion.Offset(eased));
            break;
        case Kind::Shake:
            target->SetLocalPosition(entry.shake.start + entry.shake.motion.Offset(eased, random));
            break;
        default:
            // The hops keep time with the clock; only the way along is eased.
            MoveTo(*target, glm::mix(entry.jump.from, entry.jump.to, eased) +
                                glm::vec3(0.0f, entry.jump.motion.Height(progress), 0.0f));
            break;
    }
    return true;
}

bool TweenRunner::ApplyOther(std::size_t index, float eased) {
    const Entry& entry = entries[index];
    switch (entry.kind) {
        case Kind::Float:
            return Write<float>(index, glm::mix(entry.value.from, entry.value.to, eased));
        case Kind::Vec2:
            return Write<glm::vec2>(index, glm::mix(entry.value.from, entry.value.to, eased));
        case Kind::Vec3:
            return Write<glm::vec3>(index, glm::mix(entry.value.from, entry.value.to, eased));
        case Kind::Vec4:
            return Write<glm::vec4>(index, glm::mix(entry.value.from, entry.value.to, eased));
        default:
            return true;
    }
}

[[gnu::always_inline]] inline bool TweenRunner::Glide(std::size_t index, double position) {
    Entry& entry = entries[index];
    const double within = position - entry.loopStart;
    if (entry.ownLink || entry.kind == Kind::Sequence || !(within > 0 && within < entry.duration)) {
        return false;
    }
    entry.elapsed = position;
    if (Apply(index, Progress(entry, within, Mirrored(entry, entry.loop))) &&
        entries[index].hasOnUpdate) {
        AfterMove(index, false);
    }
    return true;
}

bool TweenRunner::Goto(std::size_t index, double position) {
    const Entry& entry = entries[index];
    // Transform tweens meet a lost target when they write to it.
    if (entry.ownLink && Tracked::Resolve(extras[index].link) == nullptr) {
        End(index);
        return false;
    }
    return entry.kind == Kind::Sequence ? GotoSequence(index, position) : GotoLeaf(index, position);
}

void TweenRunner::Advance(double gameDelta, double realDelta) {
    if (inPass || completing > 0) {
        Log::Error("TweenRunner::Advance called from inside a tween callback; ignored");
        return;
    }
    RemoveHoles();
    inPass = true;
    gameDelta = gameDelta > 0 ? gameDelta : 0;
    realDelta = realDelta > 0 ? realDelta : 0;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        if (entry.slot == noSlot || entry.placed) {
            continue;
        }
        const double delta = entry.independent ? realDelta : gameDelta;
        double position = entry.elapsed + delta;
        // Durations are floats and frame times sum in double: a 0.3 s tween would otherwise
        // miss its end by a rounding error and finish a frame late.
        if (const double total = Total(entry);
            position < total && total - position < endTolerance) {
            position = total;
        }
        if (entry.started) {
            // A tween that has started holds still while its time does.
            if (!(delta > 0) || Glide(i, position)) {
                continue;
            }
        }
        if (Goto(i, position) && entries[i].completed) {
            End(i);
        }
    }
    inPass = false;
}

bool TweenRunner::GotoLeaf(std::size_t index, double position) {
    Entry& entry = entries[index];
    const double total = Total(entry);
    position = std::clamp(position, 0.0, total);
    const double before = entry.elapsed;
    entry.elapsed = position;
    float progress = 0.0f;
    if (position < entry.delay) {
        ResetLoops(entry);
        // Only a sequence running backwards brings a started tween back into its delay.
        if (!entry.started || before <= entry.delay) {
            entry.completed = false;
            return true;
        }
    } else {
        if (!entry.started) {
            entry.started = true;
            if (!Begin(index)) {
                return false;
            }
        }
        Entry& current = entries[index];
        const LoopPoint point = Seek(current, position);
        progress = Progress(current, point.within, point.mirrored);
    }
    return Apply(index, progress) && AfterMove(index, position >= total);
}

bool TweenRunner::GotoSequence(std::size_t index, double position) {
    Entry& entry = entries[index];
    const double total = Total(entry);
    position = std::clamp(position, 0.0, total);
    const LoopPoint from = Here(entry);
    const LoopPoint to = Seek(entry, position);
    entry.elapsed = position;
    entry.started = entry.started || position >= entry.delay;
    return PlayAcross(index, from, to) && AfterMove(index, position >= total);
}

bool TweenRunner::PlayAcross(std::size_t index, const LoopPoint& from, const LoopPoint& to) {
    // Copied out: the tweens played may make others and move the records.
    const double length = entries[index].duration;
    const bool restart = entries[index].loopType == LoopType::Restart;
    // Timeline times: a mirrored loop runs from the end of the timeline to its start.
    const auto time = [length](const LoopPoint& place) {
        return place.mirrored ? length - place.within : place.within;
    };
    const auto mirrored = [restart](std::int64_t loop) { return !restart && loop % 2 == 1; };
    const auto startOf = [&](std::int64_t loop) { return mirrored(loop) ? length : 0.0; };
    const auto endOf = [&](std::int64_t loop) { return mirrored(loop) ? 0.0 : length; };
    if (to.loop == from.loop) {
        return PlayTimeline(index, time(from), time(to));
    }
    if (to.loop > from.loop) {
        if (!PlayTimeline(index, time(from), endOf(from.loop))) {
            return false;
        }
        for (std::int64_t loop = from.loop + 1; loop <= to.loop; ++loop) {
            if (restart && !PlayTimeline(index, length, 0.0)) {
                return false;
            }
            if (!PlayTimeline(index, startOf(loop), loop == to.loop ? time(to) : endOf(loop))) {
                return false;
            }
        }
        return true;
    }
    // Backwards across loops: only inside a yoyo sequence running back.
    if (!PlayTimeline(index, time(from), startOf(from.loop))) {
        return false;
    }
    for (std::int64_t loop = from.loop - 1; loop >= to.loop; --loop) {
        if (restart && !PlayTimeline(index, 0.0, length)) {
            return false;
        }
        if (!PlayTimeline(index, endOf(loop), loop == to.loop ? time(to) : startOf(loop))) {
            return false;
        }
    }
    return true;
}

bool TweenRunner::PlayTimeline(std::size_t index, double from, double to) {
    // Placing is refused once a sequence has started, so its items stay as they are.
    const std::vector<SequenceItem>& items = extras[index].items;
    if (to >= from) {
        for (const SequenceItem& item : items) {
            if (to < item.start) {
                break;
            }
            const std::size_t child = Find(item);
            if (child == none || entries[child].completed) {
                continue;
            }
            Goto(child, to - item.start);
            if (!Alive(index)) {
                return false;
            }
        }
        return true;
    }
    // Backwards, the later tweens first, so the earliest one's start values show last.
    for (std::size_t k = items.size(); k-- > 0;) {
        const SequenceItem& item = items[k];
        if (to > item.start && to >= item.start + item.length) {
            continue;
        }
        const std::size_t child = Find(item);
        if (child == none) {
            continue;
        }
        if (to <= item.start) {
            Rewind(child);
        } else {
            Goto(child, to - item.start);
        }
        if (!Alive(index)) {
            return false;
        }
    }
    return true;
}

bool TweenRunner::Rewind(std::size_t index) {
    Entry& entry = entries[index];
    entry.completed = false;
    if (!entry.started) {
        return true;
    }
    const LoopPoint point = Here(entry);
    entry.elapsed = 0;
    ResetLoops(entry);
    if (entry.kind == Kind::Sequence) {
        // The start of any loop looks like the start of the first, so one sweep back through
        // the loop it is in will do.
        const double now = point.mirrored ? entry.duration - point.within : point.within;
        if (!PlayTimeline(index, now, -1.0)) {
            return false;
        }
    } else if (!Apply(index, 0.0f)) {
        return false;
    }
    return AfterMove(index, false);
}

bool TweenRunner::Begin(std::size_t index) {
    Entry& entry = entries[index];
    switch (entry.kind) {
        case Kind::Float:
            return Read<float>(index);
        case Kind::Vec2:
            return Read<glm::vec2>(index);
        case Kind::Vec3:
            return Read<glm::vec3>(index);
        case Kind::Vec4:
            return Read<glm::vec4>(index);
        case Kind::Delay:
        case Kind::Callback:
        case Kind::Sequence:
            return true;
        default:
            break;
    }
    const Transform* target = TargetOf(entry);
    if (!target) {
        End(index);
        return false;
    }
    switch (entry.kind) {
        case Kind::Move:
            entry.move.from = target->Position();
            break;
        case Kind::LocalMove:
            entry.move.from = target->LocalPosition();
            break;
        case Kind::Scale:
            entry.move.from = target->LocalScale();
            break;
        case Kind::PunchPosition:
            entry.punch.start = target->LocalPosition();
            break;
        case Kind::PunchScale:
            entry.punch.start = target->LocalScale();
            break;
        case Kind::Shake:
            entry.shake.start = target->LocalPosition();
            break;
        default:
            entry.jump.from = target->Position();
            break;
    }
    return true;
}

bool TweenRunner::AfterMove(std::size_t index, bool reached) {
    if (entries[index].hasOnUpdate) {
        ++extras[index].updateCalls;
        const bool alive = Guard(index, "OnUpdate", [&] { extras[index].onUpdate(); });
        --extras[index].updateCalls;
        if (!alive) {
            return false;
        }
    }
    Entry& entry = entries[index];
    if (!reached) {
        entry.completed = false;
        return true;
    }
    return entry.completed || Finish(index);
}

bool TweenRunner::Finish(std::size_t index) {
    Entry& entry = entries[index];
    entry.completed = true;
    // A tween of its own ends once complete: kills from its OnComplete change nothing.
    entry.finishing = entry.finishing || !entry.placed;
    if (!entry.hasOnComplete) {
        return true;
    }
    ++extras[index].completeCalls;
    const bool alive = Guard(index, "OnComplete", [&] { extras[index].onComplete(); });
    --extras[index].completeCalls;
    return alive;
}

void TweenRunner::Kill(const Tween& tween, bool complete) {
    const std::size_t index = Find(tween);
    if (index == none || entries[index].finishing) {
        return;
    }
    if (complete) {
        entries[index].finishing = true;
        const Entry& entry = entries[index];
        double end = Total(entry);
        if (end == forever) {
            // Endless: to the end of the loop it is in.
            end = std::max(entry.loopStart, double{entry.delay}) + entry.duration;
        }
        // Outside a pass this is the only way into callbacks: while they run, records stay put.
        ++completing;
        const bool alive = Goto(index, end) && (entries[index].completed || Finish(index));
        --completing;
        if (!alive) {
            return;
        }
    }
    if (Alive(index)) {
        End(index);
    }
}

void TweenRunner::End(std::size_t index) {
    Entry& entry = entries[index];
    if (entry.slot == noSlot) {
        return;
    }
    slots.Release(entry.slot);
    entry.slot = noSlot;
    --liveCount;
    ++holes;
    for (const SequenceItem& item : extras[index].items) {
        const std::size_t child = Find(item);
        if (child != none) {
            End(child);
        }
    }
}

void TweenRunner::KillAll() {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        End(i);
    }
}

void TweenRunner::KillLinked(const Tracked& owner) {
    const Handle handle = owner.GetHandle();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (Alive(i) && LinkOf(i) == handle) {
            End(i);
        }
    }
}

void TweenRunner::RemoveHoles() {
    if (holes == 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].slot == noSlot) {
            continue;
        }
        if (kept != i) {
            entries[kept] = entries[i];
            extras[kept] = std::move(extras[i]);
            BindAccessor(kept);
        }
        slots.Move(entries[kept].slot, static_cast<std::uint32_t>(kept));
        ++kept;
    }
    entries.resize(kept);
    // Dropping the killed tweens' records frees their callbacks; none can be running now.
    extras.Shrink(kept);
    holes = 0;
}

std::size_t TweenRunner::OpenTiming(const Tween& tween, const char* operation) {
    const std::size_t index = Find(tween);
    if (index != none && entries[index].placed) {
        throw std::logic_error(std::string(operation) +
                               ": a tween inside a sequence keeps the timing it was placed with");
    }
    return index;
}

std::size_t TweenRunner::OpenSequence(const Tween& sequence, const char* operation) {
    const std::size_t index = Find(sequence);
    if (index == none) {
        return none;
    }
    const Entry& entry = entries[index];
    const std::string name(operation);
    if (entry.kind != Kind::Sequence) {
        throw std::logic_error(name + ": only a sequence holds other tweens");
    }
    if (entry.started || entry.elapsed > 0) {
        throw std::logic_error(name + ": a sequence cannot change once it has started");
    }
    if (entry.placed) {
        throw std::logic_error(name + ": a sequence cannot change once it is inside another");
    }
    return index;
}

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
    const Entry& placed = entries[child];
    if (child == index) {
        throw std::logic_error(name + ": a sequence cannot hold itself");
    }
    if (placed.placed) {
        throw std::logic_error(name + ": the tween is in a sequence already");
    }
    if (placed.started || placed.elapsed > 0) {
        throw std::logic_error(name + ": the tween has started running on its own");
    }
    const double length = Total(placed);
    if (length == forever) {
        throw std::invalid_argument(name + ": a tween that loops for ever has no end to follow");
    }
    Extra& extra = extras[index];
    double start = 0;
    switch (placement) {
        case Placement::Append:
            start = entries[index].duration;
            extra.lastStart = start;
            break;
        case Placement::Join:
            start = extra.lastStart;
            break;
        case Placement::Insert:
            CheckSeconds(atTime, operation, "the time");
            start = atTime;
            break;
    }
    entries[index].duration = std::max(entries[index].duration, start + length);
    const auto at =
        std::upper_bound(extra.items.begin(), extra.items.end(), start,
                         [](double time, const SequenceItem& item) { return time < item.start; });
    extra.items.insert(at, SequenceItem{placed.slot, slots.Generation(placed.slot), start, length});
    entries[child].placed = true;
    extras[child].parent = entries[index].slot;
}

}  // namespace engine
