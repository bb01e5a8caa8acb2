// Placing tweens on a sequence's timeline.
#include "engine/tween/SequenceTimeline.h"

#include <algorithm>

namespace engine {

// Takes the old end as lastStart before Place moves duration, so a Join after it starts with this
// tween: at duration 3, a 2 s tween starts at 3 and moves the end to 5.
void SequenceTimeline::Append(SlotId tween, double length) {
    lastStart = duration;
    Place(lastStart, tween, length);
}

void SequenceTimeline::Join(SlotId tween, double length) {
    Place(lastStart, tween, length);
}

void SequenceTimeline::Insert(double time, SlotId tween, double length) {
    Place(time, tween, length);
}

void SequenceTimeline::AppendInterval(double seconds) {
    duration += seconds;
}

void SequenceTimeline::Place(double start, SlotId tween, double length) {
    duration = std::max(duration, start + length);
    // upper_bound lands behind items with an equal start, which keeps them in placement order.
    const auto at =
        std::upper_bound(items.begin(), items.end(), start,
                         [](double time, const Item& item) { return time < item.start; });
    items.insert(at, Item{tween, start, length});
}

}  // namespace engine
