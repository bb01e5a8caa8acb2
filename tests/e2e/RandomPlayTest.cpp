// Random play through the real game: taps anywhere, clicks on every button, Escape and runs
// of frames, in any order. Level changes never pile up their loader scenes, and a press that
// lands during a level change's wipe is ignored without an error.
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

class RandomPlayTest : public DanceclubTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomPlayTest, LevelLoaderScenesStayBoundedAndPressesDuringTheWipeAreIgnored) {
    std::vector<std::string> names{"BuyDancerButton", "MergeButton",   "IncomeButton", "AreaButton",
                                   "SettingsButton",  "CollectButton", "MusicToggle"};
    for (int dance = 1; dance <= 10; ++dance) {
        names.push_back("DanceButton" + std::to_string(dance));
    }
    std::mt19937 random(GetParam());
    std::string script = "wait 2\ntap\n";
    constexpr int commands = 4000;
    constexpr int dumps = 4;
    for (int i = 1; i <= commands; ++i) {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind < 5) {
            script += "tap " + std::to_string(random() % 720) + " " +
                      std::to_string(random() % 1280) + "\n";
        } else if (kind < 8) {
            script += "click " + names[random() % names.size()] + "\n";
        } else if (kind < 9) {
            script += "key Escape\n";
        } else {
            script += "frames " + std::to_string(1 + random() % 30) + "\n";
        }
        if (i % (commands / dumps) == 0) {
            script += "dump " +
                      Path("dump" + std::to_string(i / (commands / dumps)) + ".json").string() +
                      "\n";
        }
    }
    WriteText(Path("random.play"), script);
    const Outcome outcome = Run({"--headless", "--seed", std::to_string(GetParam()), "--prefs",
                                 Store(), "--script", Path("random.play").string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    for (const std::string& line : outcome.ErrorLines()) {
        // A click on a button that is not shown now is the script's own failure.
        if (line.starts_with("error: ")) {
            EXPECT_THAT(line, ::testing::HasSubstr("click: no visible UI element"));
        }
    }
    for (int dump = 1; dump <= dumps; ++dump) {
        const json loaded =
            ReadJson(Path("dump" + std::to_string(dump) + ".json"))["scenes"]["loaded"];
        EXPECT_LE(std::count(loaded.begin(), loaded.end(), "LevelLoaderScene"), 1) << loaded;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest, ::testing::Values(3u, 11u, 29u));

}  // namespace
}  // namespace e2e
