// The menu panel played headless through the script's clicks: every dance button
// can be reached on its page, and money equal to a price buys that dance.
#include <gtest/gtest.h>

#include <string>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

class DanceMenuTest : public DanceclubTest {
  protected:
    /// Plays the clicks after the club has loaded, then dumps.
    json PlayClicks(const std::string& clicks) {
        const auto file = Path("play.script");
        WriteText(file, "wait 2\n" + clicks + "wait 1.2\ndump " + Path("s.json").string() + "\n");
        const Outcome outcome =
            Run({"--headless", "--strict", "--prefs", Store(), "--script", file.string()});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return ReadJson(Path("s.json"));
    }
};

TEST_F(DanceMenuTest, EveryDanceButtonIsClickableOnTheDancesPage) {
    std::string clicks = "click DancesTab\nwait 0.5\n";
    for (int dance = 1; dance <= 10; ++dance) {
        clicks += "click DanceButton" + std::to_string(dance) + "\n";
    }
    const json dump = PlayClicks(clicks + "click UpgradesTab\nclick AreaButton\n");
    EXPECT_EQ(dump["panels"]["UpgradePanel"],
              json({{"active", true}, {"alpha", 1}, {"interactable", true}}));
    EXPECT_EQ(dump["prefs"]["ACTIVE_DANCE_PREF"]["value"], 1) << "nothing bought without money";
    EXPECT_EQ(dump["prefs"]["DanceLockDance2"]["value"], 1);
    EXPECT_EQ(dump["spectators"]["filled"], 6);
    EXPECT_EQ(dump["spectators"]["places"], 50);
    EXPECT_EQ(dump["log"]["error"], 0);
}

TEST_F(DanceMenuTest, MoneyEqualToThePriceBuysTheNextDance) {
    const std::string backup = Path("backup.json").string();
    WriteText(backup, R"({"Currency0": {"float": 150}})");
    ASSERT_EQ(Run({"prefs", "import", backup, "--prefs", Store()}).status, 0);
    const json dump = PlayClicks("click DancesTab\nwait 0.5\nclick DanceButton2\n");
    EXPECT_EQ(dump["prefs"]["DanceLockDance2"]["value"], 0);
    EXPECT_EQ(dump["prefs"]["DanceLockDance3"]["value"], 1);
    EXPECT_EQ(dump["prefs"]["ACTIVE_DANCE_PREF"]["value"], 2);
    EXPECT_EQ(dump["money"][0]["stored"], 0);
}

}  // namespace
}  // namespace e2e
