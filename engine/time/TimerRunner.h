// TimerRunner: one-shot timers, repeating intervals and every-frame streams, fired once per
// frame in the order they were made, each on game time or on real time. Callbacks may make
// and dispose subscriptions (their own included); a throwing callback ends only its own.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/HandleList.h"
#include "engine/base/Tracked.h"
#include "engine/time/Clock.h"
#include "engine/time/Subscription.h"

namespace engine {

enum class TimeSource : std::uint8_t {
    /// Game time: follows the time scale.
    Game,
    /// Real time: ignores the time scale.
    Real,
};

class TimerRunner : public Tracked {
  public:
    /// Gets the number of the tick or frame: 0, 1, 2, ...
    using Callback = std::function<void(std::uint64_t number)>;

    /// Most interval ticks one frame fires. Deltas are clamped to Clock::maxDelta, so at time
    /// scale s no tick is lost for periods of at least s x maxDelta / maxTicksPerFrame (1/64 s
    /// at scale 1); shorter periods skip the ticks past this many, numbers included, and keep
    /// their phase.
    static constexpr int maxTicksPerFrame = 16;
    /// Shortest period, in seconds, an interval accepts.
    static constexpr double minPeriod = 1e-6;

    /// Subscriptions count from `clock`'s times; the clock must outlive the runner.
    explicit TimerRunner(const Clock& clock) : clock(clock) {}
    ~TimerRunner() override;
    TimerRunner(const TimerRunner&) = delete;
    TimerRunner& operator=(const TimerRunner&) = delete;

    /// Calls `action` once, at the first pass where `seconds` have gone by since this call.
    /// Zero, negative or NaN seconds mean the next pass.
    template <std::invocable Action>
    Subscription After(double seconds, Action action, TimeSource source = TimeSource::Game) {
        // Wrapping the action itself, not a std::function of it, keeps small ones unallocated.
        return Add(
            Kind::Once, seconds, [action = std::move(action)](std::uint64_t) mutable { action(); },
            source);
    }
    /// Calls `tick` one period after this call and then every period. A frame that spans
    /// several periods calls it for each (up to maxTicksPerFrame) and what is left over counts
    /// toward the next, so ticks neither drift nor get lost. Throws std::invalid_argument for
    /// a period below minPeriod or not finite.
    Subscription Every(double period, Callback tick, TimeSource source = TimeSource::Game);
    /// Calls `frame` at every pass after this call in which the source's clock advanced: a
    /// game-time stream pauses while the time scale is 0.
    Subscription EveryFrame(Callback frame, TimeSource source = TimeSource::Game);

    void DisposeAll();
    /// Ends every subscription bound until `owner` is disabled; the engine calls it from each
    /// disable.
    void EndUntilDisabled(Handle owner);
    std::size_t Count() const { return entries.Count(); }

    /// The frame's pass. Subscriptions made during it wait for the next one. Ignored (with an
    /// error) when called from inside a callback.
    void Tick();

  private:
    friend class Subscription;

    enum class Kind : std::uint8_t { Once, Interval, Frame };
    enum class Binding : std::uint8_t { None, UntilDestroyed, UntilDisabled };

    struct Entry {
        /// Moved out while it runs, so that entries may grow under it.
        Callback callback;
        /// Once: the time to reach; Interval: the time counting began.
        double start;
        double period;
        /// The number the next call gets.
        std::uint64_t next;
        Handle owner;
        /// The list's `ended` once ended: the entry is a hole until the next pass squeezes it out.
        std::uint32_t slot;
        Kind kind;
        TimeSource source;
        Binding binding;
    };
    using Entries = HandleList<Entry>;
    static constexpr std::size_t noEntry = Entries::none;

    Subscription Add(Kind kind, double seconds, Callback callback, TimeSource source);
    double Now(TimeSource source) const;
    /// The index of the entry a subscription names while it holds its slot, else noEntry.
    std::size_t EntryOf(const Subscription& subscription) const;
    bool IsActive(const Subscription& subscription) const;
    void Dispose(const Subscription& subscription);
    /// `owner` is a component or a scene object; only a component's disable ends
    /// UntilDisabled bindings.
    void Bind(const Subscription& subscription, const Tracked& owner, Binding binding);
    void FireDueTicks(std::size_t index, double now);
    /// Runs one call; false when the subscription ended during it (disposed or failed).
    bool Fire(std::size_t index, std::uint64_t number);
    std::string FailureLine(const Entry& entry, std::string_view reason) const;
    static const char* KindName(Kind kind);
    void End(std::size_t index);

    const Clock& clock;
    Entries entries;
    std::size_t untilDisabledCount = 0;
};

}  // namespace engine
