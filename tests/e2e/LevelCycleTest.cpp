// The level cycle played headless as a player would: the club loads, waits for
// a tap, starts, and the start is reported to the analytics file.
#include <gmock/gmock.h>

#include <fstream>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// Plays short scripts against a store in the scratch folder and checks the level's state in the
// dump, together with the events in the analytics file. Play runs a script and returns the dump
// that the script wrote, and AnalyticsLines reads the event file afterwards. The last test takes
// its dump at exit instead.
class LevelCycleTest : public DanceclubTest {
  protected:
    // The script must itself dump to s.json, the file read back here. The status check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    json Play(const std::string& script) {
        const auto file = Path("play.script");
        WriteText(file, script);
        const Outcome outcome =
            Run({"--headless", "--strict", "--prefs", Store(), "--script", file.string()});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        return ReadJson(Path("s.json"));
    }

    // Parses one event per line. A missing file gives an empty list, just as an empty file does.
    std::vector<json> AnalyticsLines() {
        std::vector<json> lines;
        std::ifstream in(Path("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }
};

TEST_F(LevelCycleTest, ATapStartsTheClubAndTheStartIsReported) {
    const json dump = Play("wait 2\ntap\nwait 1.5\ndump " + Path("s.json").string() + "\n");
    EXPECT_EQ(dump["scenes"]["loaded"], json({"ManagerScene", "Club"}));
    EXPECT_EQ(dump["scenes"]["active"], "Club");
    // The store keeps the list as JSON text, so this compares a string, while the level section
    // below holds a real array.
    EXPECT_EQ(dump["prefs"]["LevelList"]["value"], R"({"levels":[0]})");
    EXPECT_EQ(dump["level"]["LevelList"], json({0}));
    EXPECT_EQ(dump["level"]["scene"], "Club");
    EXPECT_EQ(dump["level"]["started"], true);
    ASSERT_EQ(dump["analytics"].size(), 1u);
    EXPECT_EQ(dump["analytics"][0]["status"], "start");
    EXPECT_EQ(dump["analytics"][0]["name"], "Level1");
    EXPECT_EQ(dump["log"]["error"], 0);

    const std::vector<json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], dump["analytics"][0]) << "the file holds the same event";
    // The floor's first dancer.
    EXPECT_EQ(dump["pools"]["Dancer1"]["idle"], 9);
    // Nine idle and one lent make a pool of ten.
    EXPECT_EQ(dump["pools"]["Dancer1"]["lent"], 1);
}

// Waits 3.5, as long as the two waits of the tap test together, so the missing tap is what makes
// the difference.
TEST_F(LevelCycleTest, WithoutATapTheLevelDoesNotStart) {
    const json dump = Play("wait 3.5\ndump " + Path("s.json").string() + "\n");
    EXPECT_EQ(dump["level"]["scene"], "Club");
    EXPECT_EQ(dump["level"]["started"], false);
    EXPECT_TRUE(dump["analytics"].empty());
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(LevelCycleTest, PressDragAndReleaseAlsoStartTheLevelAndAnalyticsCanBeOff) {
    const auto file = Path("play.script");
    // Above the menu panel, which takes the lower 40% of the screen.
    WriteText(file, "wait 2\npress 100 800\ndrag 300 1000\nrelease 300 1000\nwait 0.5\n");
    const json dump = DumpAfter({"--headless", "--strict", "--prefs", Store(), "--analytics",
                                 "none", "--script", file.string()});
    EXPECT_EQ(dump["level"]["started"], true);
    // The event still appears in the dump; turning analytics off only keeps the file from being
    // written.
    EXPECT_EQ(dump["analytics"].size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Path("analytics.jsonl")));
}

}  // namespace
}  // namespace e2e
