// RoutineRunner: holds started routines and resumes, once per frame, those whose wait is
// over, in start order. Routines may start and stop routines (themselves included) from
// their bodies; stopping destroys the suspended frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

#include "engine/base/HandleList.h"
#include "engine/base/Tracked.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/time/Waits.h"

namespace engine {

/// Weak: names one started routine; reads as not running once it has finished or been
/// stopped, even after its slot is reused. A default handle names none. A type of its own, so
/// that a handle to an object is not taken for one.
struct RoutineHandle : SlotId {
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineRunner {
  public:
    /// Seconds waits begun outside a pass (in Start) count from the time of the last pass.
    RoutineRunner() = default;
    /// Seconds waits begun outside a pass count from `clock`'s time at that moment; the
    /// clock must outlive the runner.
    explicit RoutineRunner(const Clock& clock) : boundClock(&clock) {}
    /// Destroys every suspended routine. Not to be called from inside a routine.
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Runs the routine up to its first wait now. It then ends by finishing, by Stop, or
    /// when `owner` (if given) no longer resolves; a routine whose owner is already gone
    /// does not run at all. An empty routine gives an empty handle.
    RoutineHandle Start(Routine routine, Handle owner = {});
    /// No-op for a handle that is not running. A routine stopping itself runs on to its
    /// next wait and is destroyed there.
    void Stop(RoutineHandle routine);
    /// Stops every routine started with `owner`; an empty owner names none.
    void StopOwnedBy(Handle owner);
    void StopAll();

    bool IsRunning(RoutineHandle routine) const;
    std::size_t Count() const { return entries.Count(); }

    /// The frame's pass: each routine whose wait is over resumes once; routines started
    /// during the pass wait for the next one. Ignored (with an error) when called from
    /// inside a routine.
    void Resume(const Clock& clock);

  private:
    /// The pass reads only these; a routine's frame is touched only when it resumes.
    struct Entry {
        /// Null for a hole left by an ended routine.
        std::coroutine_handle<Routine::promise_type> root;
        /// Seconds waits: the time to reach.
        double deadline;
        /// Poll waits: over once test(target) is true.
        bool (*test)(void*);
        void* target;
        Handle owner;
        /// The list's `ended` once stopped; a stopped entry still holding a frame is executing.
        std::uint32_t slot;
        detail::WaitKind kind;
        /// On the call stack now (resuming or testing its wait): destroying is deferred.
        bool executing;
    };
    using Entries = HandleList<Entry>;

    bool WaitIsOver(std::size_t index);
    /// Runs a poll wait's test: whether it is over; ends the entry instead if the test
    /// throws or stops it.
    bool Poll(std::size_t index);
    /// Resumes the entry's routine and records its next wait, or ends it.
    void Step(std::size_t index);
    /// Ends an entry after a step that finished (logging its failure, if any) or stopped it.
    void Finish(std::size_t index);
    /// Records a seconds or poll wait (NextFrame needs no more than its kind).
    void RecordWait(Entry& entry, const detail::Wait& wait) const;
    void StopAt(std::size_t index);
    /// Ends the entry (if it has not ended) and destroys the frame.
    void End(std::size_t index);
    static void LogFailure(std::exception_ptr error);

    /// First segments and frame destructors run inside a pass of their own: like Resume's,
    /// they need entries to keep their indices, so Resume is refused meanwhile.
    Entries entries;
    /// Resume's pass is running: waits begun now count from the pass's time.
    bool inPass = false;
    const Clock* boundClock = nullptr;
    double gameNow = 0;
    double realNow = 0;
};

}  // namespace engine
