// Earnings while away, played headless on the real data: a store whose last moment lies in
// the past (or the future), a run whose wall clock is fixed with --now, and the same run
// without the absence beside it, so that what the absence added is the difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "DanceclubProcess.h"
#include "Picture.h"

namespace e2e {
namespace {

using nlohmann::json;

/// The wall clock at the start of every run here.
constexpr std::int64_t kNow = 1800000000;

/// Two taps of the floor apart, the panel (if any) is collected and the label has landed.
const std::string kCollect =
    "wait 2\ntap\nwait 1\ndump {dir}/before.json\nclick CollectButton\n"
    "wait 2\ndump {dir}/after.json\n";
/// The same frames without the click.
const std::string kIgnore =
    "wait 2\ntap\nwait 1\ndump {dir}/before.json\nframes 1\n"
    "wait 2\ndump {dir}/after.json\n";

class AwayEarningsTest : public DanceclubTest {
  protected:
    /// A store holding two level-1 dancers on a fresh floor and, when given, the last moment.
    std::string StoreAway(const std::string& name, const std::string& moment) const {
        json backup = {{"DancerPoint0", {{"int", 1}}}, {"DancerPoint1", {{"int", 1}}}};
        if (!moment.empty()) {
            backup["LastRunTime"] = {{"string", moment}};
        }
        const auto file = Path(name + ".backup.json");
        WriteText(file, backup.dump());
        const std::string store = Path(name + ".sqlite3").string();
        const Outcome imported = Run({"prefs", "import", file.string(), "--prefs", store});
        EXPECT_EQ(imported.status, 0) << imported.err;
        return store;
    }

    /// Plays `script` (with {dir} standing for a folder of its own) on `store` at `now`.
    std::filesystem::path Play(const std::string& name, const std::string& store,
                               std::string script, std::int64_t now) const {
        const std::filesystem::path folder = Path(name);
        std::filesystem::create_directories(folder);
        for (std::size_t at = script.find("{dir}"); at != std::string::npos;
             at = script.find("{dir}")) {
            script.replace(at, 5, folder.string());
        }
        const auto file = folder / "play.script";
        WriteText(file, script);
        const Outcome outcome = Run({"--headless", "--strict", "--seed", "7", "--prefs", store,
                                     "--now", std::to_string(now), "--script", file.string()});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err.find("error:"), std::string::npos) << outcome.err;
        return folder;
    }

    static double Money(const json& dump) { return dump["money"][0]["stored"].get<double>(); }
    /// What was on its way at the dump, which the quit right after it credits.
    static double Promised(const json& dump) { return dump["money"][0]["promised"].get<double>(); }
};

TEST_F(AwayEarningsTest, CreditsHalfTheFloorsRateForTheTimeAwayUpToTwoHours) {
    const std::filesystem::path control =
        Play("control", StoreAway("control", std::to_string(kNow)), kIgnore, kNow);
    const json controlBefore = ReadJson(control / "before.json");
    const json controlAfter = ReadJson(control / "after.json");
    EXPECT_FALSE(controlBefore["panels"]["AwayPanel"]["active"]) << "no time away, no panel";
    const double rate = controlBefore["debugOverlay"]["moneyPerSecond"].get<double>();
    ASSERT_EQ(rate, 2.0) << "two level-1 dancers earn 1 a second each";

    struct Case {
        const char* name;
        std::int64_t away;
        double creditedSeconds;
        const char* text;
    };
    for (const Case& away : {Case{"ninety minutes", 5400, 5400, "$5400.0"},
                             Case{"five hours", 5 * 3600, 7200, "$7200.0"}}) {
        SCOPED_TRACE(away.name);
        const std::string store = StoreAway("away", std::to_string(kNow - away.away));
        const std::filesystem::path run = Play("away", store, kCollect, kNow);
        const json before = ReadJson(run / "before.json");
        const json after = ReadJson(run / "after.json");

        const json& panel = before["panels"]["AwayPanel"];
        EXPECT_TRUE(panel["active"]);
        EXPECT_EQ(panel["interactable"], true);
        EXPECT_EQ(panel["text"], std::string("While you were away, the club earned ") + away.text);
        EXPECT_EQ(Money(before), Money(controlBefore)) << "nothing credited before Collect";
        EXPECT_EQ(Money(after) - Money(controlAfter), away.creditedSeconds * 0.5 * rate);
        EXPECT_FALSE(after["panels"]["AwayPanel"]["active"]);
        EXPECT_EQ(after["panels"]["AwayPanel"]["pending"], 0);

        // Ten seconds later: the credit is in the save with what was still on its way at the
        // quit, and so short an absence shows nothing.
        const std::filesystem::path again =
            Play("again", store, "wait 3\ndump {dir}/restarted.json\n", kNow + 10);
        const json restarted = ReadJson(again / "restarted.json");
        EXPECT_EQ(Money(restarted), Money(after) + Promised(after));
        EXPECT_FALSE(restarted["panels"]["AwayPanel"]["active"]);
    }
}

TEST_F(AwayEarningsTest, ThePanelShowsItsMessageAndButtonOverTheClub) {
    const std::string store = StoreAway("shown", std::to_string(kNow - 5400));
    const std::filesystem::path run =
        Play("shown", store, "wait 2\ntap\nwait 1\nscreenshot {dir}/away.png\n", kNow);
    const Picture away(run / "away.png");
    ASSERT_TRUE(away.Loaded());
    // The window's own colour (0.12, 0.08, 0.2) around the message, white letters in its row,
    // and the button's pink below it.
    EXPECT_TRUE(away.Near(100, 700, {31, 20, 51}));
    int letters = 0;
    for (int y = 640; y < 680; ++y) {
        for (int x = 80; x < 640; ++x) {
            letters += away.Near(x, y, {255, 255, 255}) ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 500) << "the message";
    EXPECT_TRUE(away.Near(250, 490, {250, 92, 166})) << "the Collect button";
}

TEST_F(AwayEarningsTest, AMomentInTheFutureEarnsNothingAndIsReset) {
    const std::string store = StoreAway("future", std::to_string(kNow + 3600));
    const std::filesystem::path run = Play("future", store, kIgnore, kNow);
    const json before = ReadJson(run / "before.json");
    EXPECT_FALSE(before["panels"]["AwayPanel"]["active"]);
    EXPECT_EQ(before["panels"]["AwayPanel"]["pending"], 0);
    EXPECT_EQ(before["prefs"]["LastRunTime"]["value"], std::to_string(kNow));

    // Reset, the moment counts from the run's quit on: an hour after it is an hour away.
    const Outcome exported = Run({"prefs", "export", "--prefs", store});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::int64_t quit =
        std::stoll(json::parse(exported.out)["LastRunTime"]["string"].get<std::string>());
    EXPECT_GE(quit, kNow + 5) << "the run lasted five seconds";
    const std::filesystem::path later = Play("later", store, kCollect, quit + 3600);
    EXPECT_EQ(ReadJson(later / "before.json")["panels"]["AwayPanel"]["text"],
              "While you were away, the club earned $3600.0");
}

TEST_F(AwayEarningsTest, NothingForLessThanAMinuteOrAnUnreadableMoment) {
    for (const std::string& moment :
         {std::to_string(kNow - 59), std::string("soon"), std::string()}) {
        SCOPED_TRACE(moment);
        const std::filesystem::path run = Play("short", StoreAway("short", moment), kIgnore, kNow);
        const json before = ReadJson(run / "before.json");
        EXPECT_FALSE(before["panels"]["AwayPanel"]["active"]);
        EXPECT_EQ(before["prefs"]["LastRunTime"]["value"], std::to_string(kNow))
            << "replaced by the moment the run started";
    }
}

TEST_F(AwayEarningsTest, MomentsBeyondTheYearsAClockShowsAreUnreadableAndEarnNothing) {
    for (const std::string& moment :
         {std::string("-9223372036854775808"), std::string("9223372036854775807"),
          std::string("-1"), std::string("253402300800")}) {
        SCOPED_TRACE(moment);
        const std::filesystem::path run = Play("odd", StoreAway("odd", moment), kIgnore, kNow);
        const json before = ReadJson(run / "before.json");
        EXPECT_FALSE(before["panels"]["AwayPanel"]["active"]);
        EXPECT_EQ(before["prefs"]["LastRunTime"]["value"], std::to_string(kNow));
    }
}

TEST_F(AwayEarningsTest, SettingTheClockForwardAndBackBetweenRunsEarnsOnlyTheFirstAbsence) {
    const std::string store = StoreAway("cycle", std::to_string(kNow - 7200));
    const std::filesystem::path first = Play("first", store, kCollect, kNow);
    EXPECT_EQ(ReadJson(first / "before.json")["panels"]["AwayPanel"]["text"],
              "While you were away, the club earned $7200.0");
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        for (const std::int64_t now : {kNow - 7200, kNow + 10 * (cycle + 1)}) {
            const std::filesystem::path run = Play("cycle", store, kIgnore, now);
            const json before = ReadJson(run / "before.json");
            EXPECT_FALSE(before["panels"]["AwayPanel"]["active"]) << "at " << now;
            EXPECT_EQ(before["panels"]["AwayPanel"]["pending"], 0);
        }
    }
    // Real time past the latest moment is an absence again.
    const std::filesystem::path later = Play("later", store, kIgnore, kNow + 30 + 3600);
    const json before = ReadJson(later / "before.json");
    EXPECT_TRUE(before["panels"]["AwayPanel"]["active"]);
    EXPECT_GT(before["panels"]["AwayPanel"]["pending"].get<double>(), 0);
}

TEST_F(AwayEarningsTest, MoneyShownAndNotCollectedIsOfferedAgainNextRun) {
    const std::string store = StoreAway("left", std::to_string(kNow - 3600));
    const std::filesystem::path shown = Play("shown", store, kIgnore, kNow);
    const json after = ReadJson(shown / "after.json");
    ASSERT_TRUE(after["panels"]["AwayPanel"]["active"]);
    const double pending = after["panels"]["AwayPanel"]["pending"].get<double>();
    EXPECT_EQ(pending, 3600.0);
    EXPECT_EQ(after["prefs"]["AwayPending"]["value"], pending);

    // Ten seconds later, too short to earn more: the same money waits on the panel.
    const std::filesystem::path again = Play("again", store, kCollect, kNow + 10);
    const json offered = ReadJson(again / "before.json");
    EXPECT_TRUE(offered["panels"]["AwayPanel"]["active"]);
    EXPECT_EQ(offered["panels"]["AwayPanel"]["pending"], pending);
    const json collected = ReadJson(again / "after.json");
    EXPECT_FALSE(collected["prefs"].contains("AwayPending"));

    const std::filesystem::path third = Play("third", store, kIgnore, kNow + 20);
    EXPECT_FALSE(ReadJson(third / "before.json")["panels"]["AwayPanel"]["active"])
        << "collected once, never again";
}

}  // namespace
}  // namespace e2e
