// Progression events: kept in memory, appended as JSON lines, and a file that
// cannot be written costs the file, not the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Analytics.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Sends progression events through engine::Analytics and checks both the events it keeps in memory
// and the file it appends to. ReadLines parses each line as a JSON document of its own, so a blank
// or broken line throws and fails the test. Events are kept only after Initialize has run.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AnalyticsTest : public testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    test_support::ScratchFolder folder{"analytics-test"};
    engine::LogCapture log;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsOneJsonLineEachAcrossRuns) {
    // The test does not create "nested", so the service has to.
    const auto path = folder / "nested" / "analytics.jsonl";
    for (const char* name : {"Level1", "Level2"}) {
        // A new instance in each pass stands for a separate run: its memory starts empty while the
        // file keeps growing.
        engine::Analytics analytics;
        analytics.SetOutput(path);
        analytics.Initialize();
        analytics.NewProgressionEvent(engine::ProgressionStatus::Start, name);
        ASSERT_EQ(analytics.Sent().size(), 1u);
    }
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    // Read again as raw text, because nlohmann::json sorts keys and would hide the order they were
    // written in.
    std::ifstream raw(path);
    std::string first;
    std::getline(raw, first);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that stops before the varying time.
    EXPECT_EQ(first.rfind(R"({"status":"start","name":"Level1","time":)", 0), 0u) << first;
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["name"], "Level1");
    EXPECT_EQ(lines[1]["name"], "Level2");
    EXPECT_GT(lines[1]["time"].get<double>(), 1.6e9) << "seconds since the epoch";
    EXPECT_LE(lines[0]["time"].get<double>(), lines[1]["time"].get<double>());
}

TEST_F(AnalyticsTest, AnUnwritableFileKeepsEventsInMemoryWithOneWarning) {
    engine::Analytics analytics;
    analytics.SetOutput(folder.Root());  // a folder cannot be opened as a file
    analytics.Initialize();
    analytics.NewProgressionEvent(engine::ProgressionStatus::Fail, "Level1");
    analytics.NewProgressionEvent(engine::ProgressionStatus::Complete, "Level1");
    EXPECT_EQ(analytics.Sent().size(), 2u);
    // Two events, one warning: the failure is not reported per event.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(AnalyticsTest, EventsBeforeTheServiceStartsAreDropped) {
    engine::Analytics analytics;
    analytics.NewProgressionEvent(engine::ProgressionStatus::Start, "Level1");
    EXPECT_TRUE(analytics.Sent().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Level1"));
}

}  // namespace
