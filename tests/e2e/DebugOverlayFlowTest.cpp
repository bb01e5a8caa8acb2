// The debug overlay and the background played headless: F3 shows the overlay, its switch
// takes a click, F3 hides it again, and the club's background moves through its palette.
#include <gmock/gmock.h>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

// Plays one scripted run of the program and judges it afterwards from five state dumps that the
// script writes along the way. Each dump goes to its own file in the scratch folder, so one run
// can show the overlay and the background at different moments.
class DebugOverlayFlowTest : public DanceclubTest {
  protected:
    std::string Dump(const std::string& name) { return "dump " + Path(name).string() + "\n"; }
};

TEST_F(DebugOverlayFlowTest, F3ShowsTheOverlayWhoseSwitchTakesAClick) {
    const auto script = Path("play.script");
    // Each dump follows the commands whose effect it has to show. The waits between the first dump
    // and the last add up to 8, which gives the background time to change.
    WriteText(script, "wait 2\n" + Dump("start.json") + "tap\nwait 1\nkey F3\nframes 2\n" +
                          Dump("shown.json") + "click ShowPointsToggle\nwait 1\n" +
                          Dump("clicked.json") + "key F3\nframes 1\n" + Dump("hidden.json") +
                          "wait 6\n" + Dump("later.json"));
    const Outcome outcome = Run({"--headless", "--strict", "--prefs", ":memory:", "--seed", "3",
                                 "--script", script.string()});
    // Stops here on a failed run, which may not have written the dumps read below.
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const json start = ReadJson(Path("start.json"));
    EXPECT_EQ(start["debugOverlay"]["shown"], false);
    const json shown = ReadJson(Path("shown.json"));
    EXPECT_EQ(shown["debugOverlay"]["shown"], true);
    EXPECT_EQ(shown["debugOverlay"]["showPoints"], false);
    const json clicked = ReadJson(Path("clicked.json"));
    EXPECT_EQ(clicked["debugOverlay"]["showPoints"], true);
    const json hidden = ReadJson(Path("hidden.json"));
    EXPECT_EQ(hidden["debugOverlay"]["shown"], false);
    EXPECT_EQ(hidden["log"]["error"], 0);

    // Checked before the member lookup below, which needs an object and not null.
    ASSERT_TRUE(start["background"].is_object()) << "the club is up";
    EXPECT_NE(ReadJson(Path("later.json"))["background"]["bottom"], start["background"]["bottom"])
        << "the gradient eases on";
}

}  // namespace
}  // namespace e2e
