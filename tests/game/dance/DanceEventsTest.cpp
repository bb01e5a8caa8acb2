// The game's two events in the bus's record table, which they complete: with the
// game's records every event has one.
#include "game/dance/DanceEvents.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Tracked.h"
#include "framework/events/EventManager.h"

namespace {

using VX::Managers::Events::EventManager;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::RecordOf;

// Checks at compile time that each event value has a record type, then at run time that a typed
// event reaches a typed listener. The index sequence runs from 0 to EventTypesCount - 1, and each
// index is cast to an event.
template <std::size_t... index>
constexpr bool EveryEventHasARecord(std::index_sequence<index...>) {
    // A missing record makes its requires expression false instead of ill-formed, so the
    // static_assert below is what fails.
    return (requires { typename RecordOf<static_cast<EventTypes>(index)>; } && ...);
}
static_assert(
    EveryEventHasARecord(std::make_index_sequence<VX::Managers::Events::EventTypesCount>{}));
static_assert(std::is_same_v<RecordOf<EventTypes::ChangeDance>, Game::DanceArgs>);
static_assert(std::is_same_v<RecordOf<EventTypes::RequestNewDancer>, Game::RequestDancerArgs>);

struct DanceListener : engine::Tracked {
    std::vector<Game::Dances> heard;
    void Heard(const Game::DanceArgs& args) { heard.push_back(args.value); }
};

TEST(DanceEventsTest, ATypedChangeDanceHandsTheDanceToATypedListener) {
    EventManager bus;
    bus.Initialize();
    DanceListener listener;
    bus.Listen<EventTypes::ChangeDance>(&listener, &DanceListener::Heard, false);
    Game::DanceArgs args(Game::Dances::Dance3);
    bus.Raise<EventTypes::ChangeDance>(args);
    // The same record is reused. The listener copied the value during the first raise, so its
    // first entry stays Dance3.
    args.value = Game::Dances::Dance1;
    bus.Raise<EventTypes::ChangeDance>(args);
    EXPECT_EQ(listener.heard, (std::vector{Game::Dances::Dance3, Game::Dances::Dance1}));
}

}  // namespace
