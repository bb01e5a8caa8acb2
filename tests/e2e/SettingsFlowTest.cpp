// The settings panel played headless as a player would: it pauses the club and
// muffles the music, a switch mutes the music while paused, closing resumes, and
// restart takes the level through the wipe back to waiting for a tap.
#include <gmock/gmock.h>

#include <fstream>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

// One script plays the entire visit to the settings panel and writes a state dump at each point of
// interest; the checks read those files once the run has ended. The waits in the script therefore
// decide what each dump catches: some fall in the middle of a ramp or wipe, others after it has
// settled. `--strict` turns a click that finds nothing into a failed run, which the second test
// relies on.
class SettingsFlowTest : public DanceclubTest {
  protected:
    // The line carries its own newline, so calls can be joined straight into the script text.
    std::string Dump(const std::string& name) { return "dump " + Path(name).string() + "\n"; }
};

TEST_F(SettingsFlowTest, PauseMuteResumeAndRestartFromTheSettingsPanel) {
    const auto script = Path("play.script");
    // `clicked.json` and `muted.json` stand on either side of a 0.5 s wait to show the volume
    // before and after its ramp. `closing.json` comes 0.3 s after the restart click, while the
    // wipe is still moving, and the 2.5 s after it let the wipe finish. Shortening or lengthening
    // a wait can move a dump out of its phase.
    WriteText(script,
              "wait 2\ntap\nwait 1\n"
              "click SettingsButton\nwait 0.5\n" +
                  Dump("open.json") + "click MusicToggle\n" + Dump("clicked.json") + "wait 0.5\n" +
                  Dump("muted.json") + "click CloseSettingsButton\nwait 0.3\n" +
                  Dump("closed.json") +
                  "click SettingsButton\nwait 0.5\nclick RestartButton\nwait 0.3\n" +
                  Dump("closing.json") + "wait 2.5\n" + Dump("restarted.json") + "tap\nwait 1\n" +
                  Dump("started.json"));
    const Outcome outcome =
        Run({"--headless", "--strict", "--prefs", Store(), "--script", script.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const json open = ReadJson(Path("open.json"));
    EXPECT_EQ(open["time"]["timeScale"], 0);
    EXPECT_EQ(open["panels"]["SettingsPanel"]["active"], true);
    EXPECT_EQ(open["panels"]["SettingsPanel"]["alpha"], 1);
    // Both bounds are strict, as the filter must be caught on its way down; 100 is the value it
    // rests at in `restarted.json`.
    const double lowpass = open["mixer"]["MusicLowpass"];
    EXPECT_LT(lowpass, 5000) << "ramping down";
    EXPECT_GT(lowpass, 100);

    const json clicked = ReadJson(Path("clicked.json"));
    // The preference changes with the click itself, while the mixer is still above -80 and needs
    // the following wait to get there.
    EXPECT_EQ(clicked["prefs"]["MusicState"]["value"], 0);
    EXPECT_GT(clicked["mixer"]["MusicVolume"].get<double>(), -80);
    const json muted = ReadJson(Path("muted.json"));
    EXPECT_EQ(muted["mixer"]["MusicVolume"], -80) << "within 0.5 s of real time while paused";
    EXPECT_EQ(muted["time"]["timeScale"], 0);

    const json closed = ReadJson(Path("closed.json"));
    EXPECT_EQ(closed["time"]["timeScale"], 1);

    const json closing = ReadJson(Path("closing.json"));
    // A width below `open` means the wipe covers part of the screen; the two are equal again once
    // it has finished.
    EXPECT_LT(closing["wipe"]["width"].get<double>(), closing["wipe"]["open"].get<double>());
    const json restarted = ReadJson(Path("restarted.json"));
    EXPECT_EQ(restarted["wipe"]["width"], restarted["wipe"]["open"]);
    EXPECT_EQ(restarted["level"]["started"], false) << "the level waits for the next tap";
    EXPECT_EQ(restarted["scenes"]["active"], "Club");
    EXPECT_EQ(restarted["panels"]["TutorialPanel"]["active"], true);
    EXPECT_EQ(restarted["mixer"]["MusicLowpass"], 100) << "muffled until the level starts";

    const json started = ReadJson(Path("started.json"));
    EXPECT_EQ(started["level"]["started"], true);
    EXPECT_EQ(started["log"]["error"], 0);
    std::ifstream in(Path("analytics.jsonl"));
    int starts = 0;
    // Each line is a JSON object of its own. A line without `status` yields null here and adds
    // nothing. The two starts are the first tap and the tap after the restart.
    for (std::string line; std::getline(in, line);) {
        starts += json::parse(line)["status"] == "start" ? 1 : 0;
    }
    EXPECT_EQ(starts, 2);
}

// The settings panel has not been opened, so its restart button is not visible and the click
// fails.
TEST_F(SettingsFlowTest, ClickingANameThatIsNotOnScreenFailsTheScript) {
    const auto script = Path("play.script");
    WriteText(script, "wait 0.5\nclick RestartButton\n");
    const Outcome outcome =
        Run({"--headless", "--strict", "--prefs", Store(), "--script", script.string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, ::testing::HasSubstr("no visible UI element named \"RestartButton\""));
}

}  // namespace
}  // namespace e2e
