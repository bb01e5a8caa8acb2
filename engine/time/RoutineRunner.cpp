// The routine runner: a start-ordered handle list of entries scanned once per pass.
// Stopped entries become holes that the next pass squeezes out, so indices stay put while
// any routine code is on the stack.
#include "engine/time/RoutineRunner.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RunGuarded.h"

namespace engine {
namespace {

std::string RoutineFailureLine(const Thrown& thrown) {
    return thrown.standard ? "routine ended by an exception: " + std::string(thrown.reason)
                           : "routine ended by an exception of unknown type";
}

}  // namespace

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine, Handle owner) {
    if (!routine.IsValid() || (owner != Handle{} && Tracked::Resolve(owner) == nullptr)) {
        return {};
    }
    const std::size_t index = entries.Size();
    const auto root = std::exchange(routine.handle, {});
    const SlotId slot = entries.Acquire(
        Entry{root, 0, nullptr, nullptr, owner, 0, detail::WaitKind::NextFrame, false});
    const RoutineHandle handle{slot};
    if (!inPass && boundClock) {
        gameNow = boundClock->GameTime();
        realNow = boundClock->RealTime();
    }
    const Entries::Pass firstSegment(entries);
    Step(index);
    return handle;
}

void RoutineRunner::Stop(RoutineHandle routine) {
    const std::size_t entry = entries.Find(routine);
    if (entry != Entries::none) {
        StopAt(entry);
    }
}

void RoutineRunner::StopOwnedBy(Handle owner) {
    if (owner == Handle{}) {
        return;
    }
    // By index and re-reading the size: frame destructors may start routines.
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        if (entries[i].owner == owner) {
            StopAt(i);
        }
    }
}

void RoutineRunner::StopAll() {
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        StopAt(i);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle routine) const {
    return entries.Find(routine) != Entries::none;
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
    if (root.done() || entry.slot == Entries::ended) [[unlikely]] {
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
    if (entries.InPass()) {
        Log::Error("RoutineRunner::Resume called from inside a routine; ignored");
        return;
    }
    entries.Compact();
    inPass = true;
    gameNow = clock.GameTime();
    realNow = clock.RealTime();
    // Routines started during the pass wait for the next one.
    entries.ForEach([&](std::size_t i) {
        const Entry& entry = entries[i];
        if (entry.owner.generation != 0 && Tracked::Resolve(entry.owner) == nullptr) {
            End(i);
            return;
        }
        // The commonest wait first: NextFrame needs no test at all.
        if (entry.kind == detail::WaitKind::NextFrame || WaitIsOver(i)) {
            Step(i);
        }
    });
    inPass = false;
}

bool RoutineRunner::Poll(std::size_t index) {
    // The test is routine code: it may stop its own routine or start others.
    Entry& entry = entries[index];
    entry.executing = true;
    bool due = false;
    const bool failed = !RunGuarded(RoutineFailureLine, [&] { due = entry.test(entry.target); });
    Entry& after = entries[index];
    after.executing = false;
    if (failed || after.slot == Entries::ended) {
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
        entries.End(index);
    } else {
        End(index);
    }
}

void RoutineRunner::End(std::size_t index) {
    entries.End(index);
    const auto root = std::exchange(entries[index].root, {});
    // Destroying runs the frame's local destructors, which may call back into the runner.
    const Entries::Pass destroying(entries);
    root.destroy();
}

void RoutineRunner::LogFailure(std::exception_ptr error) {
    RunGuarded(RoutineFailureLine, [&] { std::rethrow_exception(std::move(error)); });
}

}  // namespace engine
