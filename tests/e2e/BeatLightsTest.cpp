// The club's lights over the dumped light state, frame by frame on the real game: the floor's
// pattern changes only on the beat of the active dance, the beat runs at the dance's tempo
// (faster with the boost), and no tile flashes, nor the pattern changes, more than three
// times in any second, on the fastest dance with the boost on as well.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "app/dump/StateDump.h"
#include "engine/ui/UserInterface.h"
#include "tests/game/GameFixture.h"

namespace {

using nlohmann::json;

struct TempoCase {
    const char* name;
    /// The dance's number, its tempo and its speed under the boost.
    int dance;
    double bpm;
    double boostSpeed;
    bool boosted;
};

class BeatLights : public GameFixture<>, public ::testing::WithParamInterface<TempoCase> {
  protected:
    void Tap() {
        engine.Ui().Pointer().Press({360, 900});
        engine.Ui().Pointer().Release({360, 900});
    }
    json Lights() { return dump.Build(engine)["lights"]; }

    danceclub::StateDump dump = danceclub::StandardStateDump();
};

TEST_P(BeatLights, ChangeOnTheBeatAndNeverFlashMoreThanThriceASecond) {
    const TempoCase& tempo = GetParam();
    const std::string dance = "Dance" + std::to_string(tempo.dance);
    Store().SetInt("ACTIVE_DANCE_PREF", tempo.dance);
    Store().SetInt("DanceLock" + dance, 0);
    Boot(90);
    Tap();
    Seconds(1);
    ASSERT_EQ(dump.Build(engine)["music"]["dance"], dance);

    constexpr int framesPerSecond = 60;
    constexpr int seconds = 6;
    double firstBeats = -1;
    double lastBeats = 0;
    std::int64_t lastStep = Lights()["step"];
    double lastFloor = std::floor(Lights()["beats"].get<double>());
    std::deque<int> changes;
    std::map<int, std::deque<int>> tileFlashes;
    std::set<int> litBefore;
    int changeCount = 0;
    for (int frame = 0; frame < seconds * framesPerSecond; ++frame) {
        // Two taps within half a second start the boost; one every 0.3 s holds it.
        if (tempo.boosted && frame % 18 == 0) {
            Tap();
        }
        Steps(1);
        const json lights = Lights();
        ASSERT_FALSE(lights["beats"].is_null());
        const double beats = lights["beats"].get<double>();
        if (frame == 30) {
            firstBeats = beats;  // after the boost has begun
            EXPECT_EQ(lights["glow"], tempo.boosted);
        }
        lastBeats = beats;
        const double beatFloor = std::floor(beats);
        const std::int64_t step = lights["step"];
        if (step != lastStep) {
            EXPECT_EQ(step, lastStep + 1);
            EXPECT_NE(beatFloor, lastFloor) << "a change at frame " << frame << " is off the beat";
            ++changeCount;
            changes.push_back(frame);
        }
        std::set<int> lit;
        for (const json& tile : lights["lit"]) {
            lit.insert(tile.get<int>());
            if (frame > 0 && !litBefore.contains(tile.get<int>())) {
                tileFlashes[tile.get<int>()].push_back(frame);
            }
        }
        // Whatever happened within the last second.
        while (!changes.empty() && changes.front() <= frame - framesPerSecond) {
            changes.pop_front();
        }
        EXPECT_LE(changes.size(), 3u) << "pattern changes in the second up to frame " << frame;
        for (auto& [tile, flashes] : tileFlashes) {
            while (!flashes.empty() && flashes.front() <= frame - framesPerSecond) {
                flashes.pop_front();
            }
            EXPECT_LE(flashes.size(), 3u) << "tile " << tile << " up to frame " << frame;
        }
        litBefore = std::move(lit);
        lastStep = step;
        lastFloor = beatFloor;
    }

    const double speed = tempo.boosted ? tempo.boostSpeed : 1.0;
    const double observed = seconds - 0.5;
    const double beatsPerSecond = tempo.bpm / 60.0 * speed;
    EXPECT_NEAR((lastBeats - firstBeats) / observed, beatsPerSecond, 0.02 * beatsPerSecond)
        << "the beat follows the tempo";
    // A change on every beat, or on every second beat when beats come faster than three a second.
    const double expectedChanges = beatsPerSecond <= 3.0 ? beatsPerSecond : beatsPerSecond / 2;
    EXPECT_NEAR(changeCount / static_cast<double>(seconds), expectedChanges, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Tempos, BeatLights,
                         ::testing::Values(TempoCase{"At100", 1, 100, 1.5, false},
                                           TempoCase{"At100Boosted", 1, 100, 1.5, true},
                                           TempoCase{"At130", 10, 130, 2.0, false},
                                           TempoCase{"At130Boosted", 10, 130, 2.0, true}),
                         [](const ::testing::TestParamInfo<TempoCase>& info) {
                             return std::string(info.param.name);
                         });

class SteadyLights : public BeatLights {};

TEST_F(SteadyLights, ReducedMotionHoldsThePatternAndTheLampsButNotTheBeat) {
    engine.Tweens().SetReducedMotion(true);
    Boot(90);
    Tap();
    Seconds(1);
    const json before = Lights();
    Seconds(3);
    const json after = Lights();
    EXPECT_EQ(after["steady"], true);
    EXPECT_GT(after["beats"].get<double>(), before["beats"].get<double>() + 4) << "100 BPM";
    EXPECT_EQ(after["step"], before["step"]);
    EXPECT_EQ(after["lit"], before["lit"]);
    EXPECT_FALSE(after["lit"].empty()) << "lit, steadily";
    EXPECT_EQ(after["color"], before["color"]);
    for (const json& angle : after["lamps"]) {
        EXPECT_EQ(angle, 0.0);
    }
}

}  // namespace
