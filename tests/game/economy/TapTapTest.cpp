// Two presses at most TapFrequence apart start the boost; it ends in the first
// frame without a press more than TapFrequence after the last counted one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/EventManager.h"
#include "game/economy/TapTapController.h"
#include "tests/game/FloorFixture.h"

namespace {

using VX::Managers::Events::EventTypes;

/// Counts the boost's events as the bus delivers them.
struct BoostLog {
    void Started(VX::Managers::Events::EventArgs*) { events.push_back("start"); }
    void Ended(VX::Managers::Events::EventArgs*) { events.push_back("end"); }
    std::vector<std::string> events;
};

struct Presses {
    const char* name;
    /// Frames (1/60 s) from the first press to each later one.
    std::vector<int> pressFrames;
    /// Frames run after the last press.
    int framesAfter;
    std::vector<std::string> events;
};

class TapTapTest : public FloorFixture, public ::testing::WithParamInterface<Presses> {};

TEST_P(TapTapTest, StartsAndEndsTheBoost) {
    const Presses& row = GetParam();
    StartClub();
    // Far from the club's first tap, so that one does not pair with the presses below.
    Seconds(2);
    BoostLog boost;
    auto& bus = VX::Managers::MainManager::Instance(engine).EventManager();
    bus.Register(EventTypes::OnDoubleTapStart,
                 VX::Managers::Events::SimpleCallback(&boost, &BoostLog::Started), true);
    bus.Register(EventTypes::OnDoubleTapEnd,
                 VX::Managers::Events::SimpleCallback(&boost, &BoostLog::Ended), true);

    Tap();
    int frame = 0;
    for (int at : row.pressFrames) {
        Steps(at - frame - 1);
        Tap();
        frame = at;
    }
    Steps(row.framesAfter);

    EXPECT_EQ(boost.events, row.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapTapTest,
    ::testing::Values(
        // Presses at 0.4 and 0.8 s: the boost ends in the first frame after 1.3 s.
        Presses{
            "QuickPairStartsAndEndsHalfASecondAfterTheLastPress", {24, 48}, 30, {"start", "start"}},
        Presses{"EndsInTheFirstFrameAfterTheWindow", {24, 48}, 31, {"start", "start", "end"}},
        Presses{"SlowPairDoesNotStart", {36}, 60, {}},
        Presses{"ExactlyTheWindowApartStarts", {30}, 0, {"start"}},
        // A press in the first frame past the window neither continues the boost nor counts
        // as a first press; the next frame ends the boost.
        Presses{
            "LatePressDuringTheBoostIsIgnored", {24, 55, 70, 80}, 0, {"start", "end", "start"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorFixture, TheBoostTracksTheController) {
    StartClub();
    Seconds(2);
    auto& taps =
        *Level::Active(engine).GetObject().GetComponentInChildren<Game::TapTapController>();

    Tap();
    Steps(10);
    Tap();
    EXPECT_TRUE(taps.DoubleActive());
    Seconds(1);
    EXPECT_FALSE(taps.DoubleActive());
}

}  // namespace
