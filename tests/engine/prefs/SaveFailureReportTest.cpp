// The lines about failed saves: one at the first failure, a summary at most once a minute
// with its count, one when saving works again.
#include "engine/prefs/SaveFailureReport.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

using engine::LogLevel;
using engine::SaveFailureReport;

// Feeds one SaveFailureReport failures and successes and checks the lines this leaves in the
// captured log. Time reaches the report only as the number given with a failure, so an hour of
// frames needs no waiting. Echo to stderr is off while a test runs, which keeps the expected
// errors out of the test output.
class SaveFailureReportTest : public testing::Test {
  protected:
    SaveFailureReportTest() { engine::Log::SetEchoToStderr(false); }
    ~SaveFailureReportTest() override { engine::Log::SetEchoToStderr(true); }

    /// A failure every frame of 1/60 s from `from` for `seconds`.
    void FailEveryFrame(double from, double seconds) {
        // The last frame falls just short of the end: 60 s from 0 gives 3600 failures, the last
        // near 59.98, so the one at 60.0 is left to the caller.
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            report.Failed("disk is full", from + frame / 60.0);
        }
    }

    SaveFailureReport report{"/saves/prefs.sqlite3"};
    engine::LogCapture log;
};

TEST_F(SaveFailureReportTest, TheFirstFailureIsOneLineNamingTheStoreAndTheReason) {
    report.Failed("database or disk is full", 10);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "preferences: could not save to \"/saves/prefs.sqlite3\": database or disk is "
              "full; the changes stay pending and the game goes on");
    EXPECT_TRUE(report.Failing());
}

TEST_F(SaveFailureReportTest, FailuresWithinAMinuteAddNoLineTheNextOneSumsThemUp) {
    FailEveryFrame(0, 60);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    report.Failed("disk is full", 60.0);
    ASSERT_EQ(log.Count(LogLevel::Error), 2u);
    // The first of the 3600 wrote its own line; the 3599 quiet ones and the one at 60.0 make 3600
    // more.
    EXPECT_EQ(log.Lines()[1].text,
              "preferences: saving to \"/saves/prefs.sqlite3\" still fails: 3600 more failed "
              "saves in the last 60 s; the latest: disk is full");
}

TEST_F(SaveFailureReportTest, AnHourOfFailingEveryFrameWritesALineAMinute) {
    FailEveryFrame(0, 3600);
    // Lines fall at 0, 60 and so on up to 3540, since the loop stops short of 3600.
    EXPECT_EQ(log.Count(LogLevel::Error), 60u);
}

TEST_F(SaveFailureReportTest, SavingAgainIsOneInfoLineWithTheCountAndEndsTheFailure) {
    FailEveryFrame(0, 2);
    report.Saved();
    report.Saved();
    EXPECT_FALSE(report.Failing());
    ASSERT_EQ(log.Count(LogLevel::Info), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "works again after 120 failed saves"));

    // A disk that stays nearly full fails again soon: that waits for the next line.
    report.Failed("disk is full", 2.5);
    // The line written at 0 still covers 2.5: a recovery in between does not restart the minute.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(report.Failing());
}

TEST_F(SaveFailureReportTest, ADiskThatFailsAndWorksByTurnsWritesOneFailureLineAMinute) {
    for (int second = 0; second < 3600; second += 3) {
        report.Failed("database or disk is full", second);
        report.Saved();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 60u);
    EXPECT_LE(log.Count(LogLevel::Info), 60u);
    // Failures at 3, 6 and so on up to 57 stay quiet, 19 in all; the one at 60 writes the line and
    // is not counted in it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(19 more failed saves since the last line)"));
}

TEST_F(SaveFailureReportTest, SavingWithoutAFailureSaysNothing) {
    report.Saved();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(report.Failing());
}

}  // namespace
