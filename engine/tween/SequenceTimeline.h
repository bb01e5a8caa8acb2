// A sequence's timeline: where each tween placed in it starts and how long it runs, how long
// the whole takes, and which of them a sweep from one time to another reaches, in what order.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/base/SlotTable.h"

namespace engine {

class SequenceTimeline {
  public:
    /// A tween's place on the timeline.
    struct Item {
        /// The tween, as its handle names it.
        SlotId tween;
        /// Seconds from the start of the timeline.
        double start;
        /// Its delay and all its loops.
        double length;
    };

    /// After everything placed so far, intervals included.
    void Append(SlotId tween, double length);
    /// At the start of the tween appended or joined last (or at 0).
    void Join(SlotId tween, double length);
    /// At `time` seconds from the start of the timeline.
    void Insert(double time, SlotId tween, double length);
    /// Time with nothing in it at the end, which the next Append follows.
    void AppendInterval(double seconds);

    /// Seconds of one run through the timeline: to the latest end of what it holds.
    double Duration() const { return duration; }
    /// By start; in the order they were placed among equal starts.
    std::span<const Item> Items() const { return items; }

    /// What a sweep asks of an item it reaches.
    enum class Step {
        /// Move forward to the time given.
        Forward,
        /// Move back to the time given, which falls inside it.
        Back,
        /// Back to before its start: the sweep ends at or before it.
        Rewind,
    };

    /// Plays the timeline from `from` to `to` seconds, calling `visit(item, step, time)` with
    /// `time` seconds into the item. Going forward: every item started by `to`, in order of
    /// start. Going back: from the last item to the first, each that `to` falls inside or
    /// before, so the earliest one's start values show last; items wholly behind `to` are left
    /// as they are. A visit returning false stops the sweep, which then returns false.
    template <class Visit>
    bool Sweep(double from, double to, Visit&& visit) const;

  private:
    void Place(double start, SlotId tween, double length);

    std::vector<Item> items;
    double duration = 0;
    /// Where Join places a tween.
    double lastStart = 0;
};

template <class Visit>
bool SequenceTimeline::Sweep(double from, double to, Visit&& visit) const {
    if (to >= from) {
        for (const Item& item : items) {
            if (to < item.start) {
                break;
            }
            if (!visit(item, Step::Forward, to - item.start)) {
                return false;
            }
        }
        return true;
    }
    for (std::size_t k = items.size(); k-- > 0;) {
        const Item& item = items[k];
        if (to > item.start && to >= item.start + item.length) {
            continue;
        }
        const Step step = to <= item.start ? Step::Rewind : Step::Back;
        if (!visit(item, step, to - item.start)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
