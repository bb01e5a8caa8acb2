// The saved game across a damaged or tampered store: the backup made at a clean quit, the
// refusal that names it, `prefs restore-backup` putting it back, and a log from elsewhere.
#include <gmock/gmock.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

class StoreRecoveryFlowTest : public DanceclubTest {
  protected:
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(Path(""))) {
            if (entry.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
};

TEST_F(StoreRecoveryFlowTest, ADamagedStoreIsRefusedNamingTheBackupThatRestoreBackupPutsBack) {
    WriteText(Path("backup.json"), R"({"club.visits": {"int": 7}, "Currency0": {"float": 42.5}})");
    ASSERT_EQ(Run({"prefs", "import", Path("backup.json").string(), "--prefs", Store()}).status, 0);
    const Outcome played = Run({"--headless", "--frames", "3", "--prefs", Store()});
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_TRUE(fs::exists(Store() + ".bak"));

    std::string damaged = ReadText(Store());
    damaged.replace(0, 16, std::string(16, '\x5A'));
    WriteText(Store(), damaged);

    const Outcome refused = Run({"--headless", "--frames", "3", "--prefs", Store()});
    EXPECT_EQ(refused.status, 2);
    ASSERT_EQ(refused.ErrorLines().size(), 1u) << refused.err;
    EXPECT_THAT(refused.err, HasSubstr("file is not a database"));
    EXPECT_THAT(refused.err, HasSubstr(Store() + ".bak"));
    EXPECT_THAT(refused.err, HasSubstr("danceclub prefs restore-backup"));
    EXPECT_EQ(ReadText(Store()), damaged);
    const Outcome exportRefused = Run({"prefs", "export", "--prefs", Store()});
    EXPECT_EQ(exportRefused.status, 2);
    EXPECT_THAT(exportRefused.err, HasSubstr("restore-backup"));

    const Outcome restored = Run({"prefs", "restore-backup", "--prefs", Store()});
    EXPECT_EQ(restored.status, 0) << restored.err;
    const std::vector<fs::path> aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), damaged);
    EXPECT_THAT(restored.err, HasSubstr(aside[0].string()));

    const json dump = DumpAfter({"--headless", "--frames", "3", "--prefs", Store()});
    EXPECT_EQ(dump["prefs"]["club.visits"], json({{"kind", "int"}, {"value", 7}}));
}

TEST_F(StoreRecoveryFlowTest, TheLogOfAnotherCopyOfTheStoreIsSetAsideNotMerged) {
    const std::string backup = R"({"club.visits": {"int": 7}})";
    WriteText(Path("backup.json"), backup);
    ASSERT_EQ(Run({"prefs", "import", Path("backup.json").string(), "--prefs", Store()}).status, 0);
    const fs::path copy = Path("copy.sqlite3");
    fs::copy_file(Store(), copy);
    {
        // The copy's game, killed while it plays, leaves a log of its own beside the copy.
        RunningProgram game({"--headless", "--prefs", copy.string()}, EnvironmentOverrides());
        const fs::path log = copy.string() + "-wal";
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code error;
        while ((!fs::exists(log) || fs::file_size(log, error) == 0) &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fs::copy_file(log, Path("stray-wal"));
        game.Signal(SIGKILL);
        game.Wait();
    }
    const std::string stray = ReadText(Path("stray-wal"));
    ASSERT_FALSE(stray.empty());
    fs::copy_file(Path("stray-wal"), Store() + "-wal");

    const Outcome exported = Run({"prefs", "export", "--prefs", Store()});

    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(json::parse(exported.out), json::parse(backup));
    EXPECT_THAT(exported.err, HasSubstr("another copy of the store"));
    std::vector<fs::path> rejected;
    for (const auto& entry : fs::directory_iterator(Path(""))) {
        if (entry.path().filename().string().rfind("prefs.sqlite3-wal.rejected-", 0) == 0) {
            rejected.push_back(entry.path());
        }
    }
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(ReadText(rejected[0]), stray);
    EXPECT_THAT(exported.err, HasSubstr(rejected[0].string()));
}

TEST_F(StoreRecoveryFlowTest, RestoreBackupWithoutABackupChangesNothing) {
    ASSERT_EQ(Run({"--headless", "--frames", "1", "--prefs", Store()}).status, 0);
    fs::remove(Store() + ".bak");
    fs::remove(Store() + ".bak.1");
    const std::string before = ReadText(Store());
    const Outcome outcome = Run({"prefs", "restore-backup", "--prefs", Store()});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("no backup to put back"));
    EXPECT_EQ(ReadText(Store()), before);
    EXPECT_TRUE(SetAside().empty());
}

}  // namespace
}  // namespace e2e
