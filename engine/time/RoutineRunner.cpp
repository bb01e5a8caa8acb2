// The routine runner: a start-ordered array of entries scanned once per pass, with a
// slot table behind the weak handles. Stopped entries become holes that the next pass
// squeezes out, so indices stay put while any routine code is on the stack.
#include "engine/time/RoutineRunner.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine, Handle owner) {
    if (!routine.IsValid() || (owner != Handle{} && Tracked::Resolve(owner) == nullptr)) {
        return {};
    }
    const std::size_t index = entries.size();
    const SlotTable::Id slot = slots.Acquire(static_cast<std::uint32_t>(index));
    const auto root = std::exchange(routine.handle, {});
    entries.push_back(
        Entry{root, 0, nullptr, nullptr, owner, slot.index, detail::WaitKind::NextFrame, false});
    ++liveCount;
    const RoutineHandle handle{slot.index, slot.generation};
    if (!inPass && boundClock) {
        gameNow = boundClock->GameTime();
        realNow = boundClock->RealTime();
    }
    ++busy;
    Step(index);
    --busy;
    return handle;
}

void RoutineRunner::Stop(RoutineHandle routine) {
    const std::uint32_t entry = slots.Find(routine.index, routine.generation);
    if (entry != noSlot) {
        StopAt(entry);
    }
}

void RoutineRunner::StopOwnedBy(Handle owner) {
    if (owner == Handle{}) {
        return;
    }
    // By index and re-reading the size: frame destructors may start routines.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].owner == owner) {
            StopAt(i);
        }
    }
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        StopAt(i);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle routine) const {
    return slots.Find(routine.index, routine.generation) != noSlot;
}

inline bool RoutineRunner::WaitIsOver(std::size_t index) {
    const Entry& entry = entries[index];
    switch (entry.kind) {
        case detail::WaitKind::GameSeconds:
            return gameNow >= entry.deadline;
        case detail::WaitKind::RealSeconds:
            return realNow >= entry.deadline;
        case detail::WaitKind::Poll:
            return Poll(index);
        case detail::WaitKind::NextFrame:
            break;
    }
    return true;
}

// Small and ahead of Resume so the pass inlines it; the rare outcomes are out of line.
inline void RoutineRunner::Step(std::size_t index) {
    const auto root = entries[index].root;
    entries[index].executing = true;
    root.promise().leaf.resume();
    // Re-read: the body may have started routines and grown the array.
    Entry& entry = entries[index];
    entry.executing = false;
    if (root.done() || entry.slot == noSlot) [[unlikely]] {
        Finish(index);
        return;
    }
    entry.kind = root.promise().wait.kind;
    if (entry.kind != detail::WaitKind::NextFrame) {
        RecordWait(entry, root.promise().wait);
    }
}

void RoutineRunner::Finish(std::size_t index) {
    const Routine::promise_type& promise = entries[index].root.promise();
    if (promise.error) {
        LogFailure(promise.error);
    }
    End(index);
}

void RoutineRunner::RecordWait(Entry& entry, const detail::Wait& wait) const {
    if (wait.kind == detail::WaitKind::Poll) {
        entry.test = wait.test;
        entry.target = wait.target;
        return;
    }
    // Time stands still within a pass, so "now" is the time the wait began.
    const double seconds = wait.seconds > 0 ? wait.seconds : 0;
    entry.deadline = (wait.kind == detail::WaitKind::RealSeconds ? realNow : gameNow) + seconds;
}

void RoutineRunner::Resume(const Clock& clock) {
    if (inPass || busy > 0) {
        Log::Error("RoutineRunner::Resume called from inside a routine; ignored");
        return;
    }
    RemoveHoles();
    inPass = true;
    gameNow = clock.GameTime();
    realNow = clock.RealTime();
    // Routines started during the pass are appended past `count`: they wait for the next one.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        if (!entry.root) {
            continue;
        }
        if (entry.owner.generation != 0 && Tracked::Resolve(entry.owner) == nullptr) {
            End(i);
            continue;
        }
        // The commonest wait first: NextFrame needs no test at all.
        if (entry.kind == detail::WaitKind::NextFrame || WaitIsOver(i)) {
            Step(i);
        }
    }
    inPass = false;
}

bool RoutineRunner::Poll(std::size_t index) {
    // The test is routine code: it may stop its own routine or start others.
    Entry& entry = entries[index];
    entry.executing = true;
    bool due = false;
    std::exception_ptr error;
    try {
        due = entry.test(entry.target);
    } catch (...) {
        error = std::current_exception();
    }
    Entry& after = entries[index];
    after.executing = false;
    if (error) {
        LogFailure(error);
    }
    if (error || after.slot == noSlot) {
        End(index);
        return false;
    }
    return due;
}

void RoutineRunner::StopAt(std::size_t index) {
    Entry& entry = entries[index];
    if (!entry.root) {
        return;
    }
    if (entry.executing) {
        // Its frame is on the stack: Step or Poll destroys it once control is back here.
        ReleaseSlot(entry);
    } else {
        End(index);
    }
}

void RoutineRunner::End(std::size_t index) {
    Entry& entry = entries[index];
    ReleaseSlot(entry);
    const auto root = std::exchange(entry.root, {});
    ++holes;
    // Destroying runs the frame's local destructors, which may call back into the runner.
    ++busy;
    root.destroy();
    --busy;
}

void RoutineRunner::ReleaseSlot(Entry& entry) {
    if (entry.slot == noSlot) {
        return;
    }
    slots.Release(entry.slot);
    entry.slot = noSlot;
    --liveCount;
}

void RoutineRunner::RemoveHoles() {
    if (holes == 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].root) {
            entries[kept] = entries[i];
            slots.Move(entries[kept].slot, static_cast<std::uint32_t>(kept));
            ++kept;
        }
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
    holes = 0;
}

void RoutineRunner::LogFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& exception) {
        Log::Error(std::string("routine ended by an exception: ") + exception.what());
    } catch (...) {
        Log::Error("routine ended by an exception of unknown type");
    }
}

}  // namespace engine
