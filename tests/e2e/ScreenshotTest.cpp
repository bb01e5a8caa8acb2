// Screenshots of the game played headless, read back from the PNG files: the start
// screen's hint and background, dancers on the floor in their levels' colours, the
// dances page, the settings panel, the closing wipe, and the picture at exit.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "DanceclubProcess.h"
#include "Picture.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ScreenshotTest : public DanceclubTest {
  protected:
    std::string Shot(const std::string& name) { return "screenshot " + Path(name).string() + "\n"; }
};

TEST_F(ScreenshotTest, ScriptScreenshotsShowWhatThePlayerSees) {
    const auto script = Path("play.script");
    WriteText(script, "wait 2\ndump " + Path("start.json").string() + "\n" + Shot("start.png") +
                          "tap\nwait 1\nclick DancesTab\nwait 0.5\n" + Shot("dances.png") +
                          "click SettingsButton\nwait 0.5\n" + Shot("settings.png") +
                          "click RestartButton\nwait 0.3\n" + Shot("wipe.png"));
    const Outcome outcome =
        Run({"--headless", "--strict", "--prefs", Store(), "--script", script.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.err, Not(HasSubstr("error:")));
    EXPECT_THAT(outcome.err, Not(HasSubstr("warning:"))) << "every sprite the UI names exists";

    const Picture start(Path("start.png"));
    ASSERT_TRUE(start.Loaded());
    EXPECT_EQ(start.Width(), 720);
    EXPECT_EQ(start.Height(), 1280);
    // The hint "Tap to start the party!" is white, in a 640 x 80 box centred at 60 % height.
    int white = 0;
    for (int y = 728; y < 808; ++y) {
        for (int x = 40; x < 680; ++x) {
            white += start.Near(x, y, {255, 255, 255}) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 2000) << "the hint's letters";
    // The top row shows the background's top colour as the dump gives it.
    const nlohmann::json startState = ReadJson(Path("start.json"));
    ASSERT_TRUE(startState["background"].is_object()) << startState["background"];
    const nlohmann::json& top = startState["background"]["top"];
    const std::array<int, 4> corner = start.At(2, 1279);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(corner[channel], top[channel].get<double>() * 255.0, 3.0) << channel;
    }

    // The second dance's card: a 220 x 320 card at 0.56 scale centred near (220, 320); left
    // of its icon's disc lies the card's own colour, the tint (0.2, 0.1, 0.32).
    const Picture dances(Path("dances.png"));
    ASSERT_TRUE(dances.Loaded());
    EXPECT_TRUE(dances.Near(168, 320, {51, 26, 82}));
    EXPECT_FALSE(start.Near(168, 320, {51, 26, 82})) << "the upgrades page is there before";

    // The settings window, 560 x 760 at the centre, between its labels, over the dimmed club.
    const Picture settings(Path("settings.png"));
    ASSERT_TRUE(settings.Loaded());
    EXPECT_TRUE(settings.Near(100, 660, {31, 20, 51}));
    EXPECT_FALSE(settings.Near(60, 660, {31, 20, 51}));

    // Restart closes the wipe: an iris of black closing on the centre.
    const Picture wipe(Path("wipe.png"));
    ASSERT_TRUE(wipe.Loaded());
    for (const auto& [x, y] : {std::pair{0, 0}, {719, 0}, {0, 1279}, {719, 1279}}) {
        EXPECT_TRUE(wipe.Near(x, y, {0, 0, 0})) << x << ", " << y;
    }
    EXPECT_FALSE(wipe.Near(360, 640, {0, 0, 0}));
}

/// Pixels of `picture` near `colour` in the 40 x 120 box standing on `feet`.
int CountAbove(const Picture& picture, const nlohmann::json& feet, std::array<int, 3> colour) {
    const int footX = static_cast<int>(feet[0].get<double>());
    const int footY = static_cast<int>(feet[1].get<double>());
    int count = 0;
    for (int y = footY; y < footY + 120; ++y) {
        for (int x = footX - 20; x < footX + 20; ++x) {
            count += picture.Near(x, y, colour) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(ScreenshotTest, DancersStandOnTheFloorInTheirLevelsColours) {
    // Two dancers in the front row, a pink first level and a yellow third, dancing.
    const auto backup = Path("backup.json");
    WriteText(backup, R"({"DancerPoint0": {"int": 1}, "DancerPoint2": {"int": 3}})");
    ASSERT_EQ(Run({"prefs", "import", backup.string(), "--prefs", Store()}).status, 0);
    const auto script = Path("play.script");
    WriteText(script,
              "tap\nwait 2\ndump " + Path("state.json").string() + "\n" + Shot("floor.png"));
    const Outcome outcome =
        Run({"--headless", "--strict", "--prefs", Store(), "--script", script.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json state = ReadJson(Path("state.json"));
    const Picture floor(Path("floor.png"));
    ASSERT_TRUE(floor.Loaded());

    const std::array<int, 3> pink{255, 115, 179};
    const std::array<int, 3> yellow{255, 219, 51};
    ASSERT_EQ(state["dancers"].size(), 2u);
    for (const nlohmann::json& dancer : state["dancers"]) {
        const bool first = dancer["level"] == 1;
        EXPECT_GT(CountAbove(floor, dancer["screen"], first ? pink : yellow), 100) << dancer;
        EXPECT_EQ(CountAbove(floor, dancer["screen"], first ? yellow : pink), 0) << dancer;
        // Between the top bar and the menu, where the player sees the floor.
        EXPECT_GT(dancer["screen"][1].get<double>(), 515.0) << dancer;
        EXPECT_LT(dancer["screen"][1].get<double>(), 1130.0) << dancer;
    }

    // The free point in between is on the floor: the dark gaps between its tiles, a colour no
    // background has, cross the row through it within a tile's width.
    const nlohmann::json& point = state["area"]["points"][1];
    ASSERT_FALSE(point["dancer"].get<bool>());
    EXPECT_EQ(CountAbove(floor, point["screen"], pink) + CountAbove(floor, point["screen"], yellow),
              0);
    const int x = static_cast<int>(point["screen"][0].get<double>());
    const int y = static_cast<int>(point["screen"][1].get<double>());
    int gaps = 0;
    for (int across = x - 70; across <= x + 70; ++across) {
        const std::array<int, 4> seen = floor.At(across, y);
        gaps += std::max({seen[0], seen[1], seen[2]}) < 25 ? 1 : 0;
    }
    EXPECT_GT(gaps, 0) << "the floor's tiles around its free point";
}

TEST_F(ScreenshotTest, TheExitScreenshotIsWrittenAndAnUnwritableOneFailsTheRun) {
    const std::filesystem::path picture = Path("exit.png");
    const Outcome written =
        Run({"--headless", "--frames", "30", "--prefs", Store(), "--screenshot", picture.string()});
    EXPECT_EQ(written.status, 0) << written.err;
    const Picture shot(picture);
    ASSERT_TRUE(shot.Loaded());
    EXPECT_EQ(shot.Width(), 720);

    const std::string unwritable = Path("missing/exit.png").string();
    const Outcome failed =
        Run({"--headless", "--frames", "1", "--prefs", Store(), "--screenshot", unwritable});
    EXPECT_EQ(failed.status, 1);
    ASSERT_EQ(failed.ErrorLines().size(), 1u) << failed.err;
    EXPECT_THAT(failed.err, HasSubstr("cannot write screenshot " + unwritable));
}

TEST_F(ScreenshotTest, AScriptScreenshotThatCannotBeWrittenIsOneErrorLine) {
    const auto script = Path("play.script");
    WriteText(script, "frames 1\n" + Shot("missing/shot.png"));
    const Outcome outcome =
        Run({"--headless", "--strict", "--prefs", Store(), "--script", script.string()});
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(script.string() + ":2: cannot write screenshot "));
}

}  // namespace
}  // namespace e2e
