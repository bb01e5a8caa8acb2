// The store file shared with a second process, and a process killed while it saves.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <random>
#include <sstream>

#include "PrefsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace {

using engine::SqlitePreferenceStore;

class PreferenceProcessTest : public testing::Test {
  protected:
    PreferenceProcessTest() { engine::Log::SetEchoToStderr(false); }
    ~PreferenceProcessTest() override { engine::Log::SetEchoToStderr(true); }

    prefs_test::TempFolder folder;
    std::string path = (folder / "prefs.sqlite3").string();
};

TEST_F(PreferenceProcessTest, ValuesCrossBetweenProcesses) {
    std::string written;
    {
        // The inner block closes this store before the child opens the file, so what the child
        // prints has to come from disk.
        SqlitePreferenceStore store(path);
        store.SetInt("Level", -12);
        store.SetFloat("Currency0", 0.1f);
        store.SetString("Name", "Mirror Ball");
        written = engine::ExportPreferences(store);
    }
    prefs_test::ChildProcess reader({path, "dump"});
    EXPECT_EQ(reader.Read(), written);
    EXPECT_EQ(reader.Wait(), 0);

    // After "put" the arguments come in threes: kind, key, value. Currency0 is left out on
    // purpose, to see below that another process's save keeps the other entries.
    prefs_test::ChildProcess writer(
        {path, "put", "int", "Level", "7", "float", "Speed", "2.75", "string", "Name", "Zed"});
    EXPECT_EQ(writer.Read(), "ok\n");
    EXPECT_EQ(writer.Wait(), 0);
    const SqlitePreferenceStore store(path);
    EXPECT_EQ(store.GetInt("Level"), 7);
    EXPECT_EQ(store.GetFloat("Speed"), 2.75f);
    EXPECT_EQ(store.GetString("Name"), "Zed");
    EXPECT_EQ(store.GetFloat("Currency0"), 0.1f);
}

/// The last whole number line in `output`, or 0.
int LastReported(const std::string& output) {
    std::istringstream lines(output);
    int last = 0;
    for (std::string line; std::getline(lines, line);) {
        // getline reaches the end of the stream when a line has no newline, so a number cut off by
        // the kill is skipped. "1\n2\n3" gives 2, as the 3 may be the start of 35.
        if (!lines.eof()) {
            last = std::stoi(line);
        }
    }
    return last;
}

TEST_F(PreferenceProcessTest, AKilledProcessLosesAtMostTheFrameInFlight) {
    // The seed goes into the trace, so a failing run shows which delays it drew.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(2, 100);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        prefs_test::ChildProcess child({path, "count", "Frame"});
        // Kill only once it is saving frames, at a moment it does not expect.
        std::string output;
        while (output.find('\n') == std::string::npos) {
            const std::string more = child.ReadSome(std::chrono::seconds(10));
            ASSERT_FALSE(more.empty()) << "the child never reported a frame";
            output += more;
        }
        output += child.Read(std::chrono::milliseconds(delayMs(random)));
        child.Kill();
        // Fetches what was printed before the kill but not yet read. Without it, reported could
        // lag behind the store by several frames.
        output += child.Read();
        // Shows that the signal ended the child, and not an error of its own.
        ASSERT_EQ(child.Wait(), 128 + SIGKILL);

        const int reported = LastReported(output);
        const SqlitePreferenceStore store(path);
        const int stored = store.GetInt("Frame", -1);
        // A reported frame must be on disk, and at most one more may be, saved but not yet
        // printed. With 57 reported, 57 and 58 pass. A missing key reads as -1 and fails.
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);
    }
}

}  // namespace
