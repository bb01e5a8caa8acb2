// The saved game across a damaged store: the backup made at a clean quit, the refusal that
// names it, and `prefs restore-backup` putting it back.
#include <gmock/gmock.h>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Each step runs the program anew, so only the files in the test's folder carry state from one
// step to the next. A clean run leaves a `.bak` beside the store; the first test then damages the
// store, expects it to be refused untouched, restores the backup and plays again. The second
// removes the backups and expects the restore to fail without altering anything. SetAside() finds
// the damaged stores that a restore has kept under a new name.
class StoreRecoveryFlowTest : public DanceclubTest {
  protected:
    // `rfind` with position 0 can match only at the start of the name, so this is a prefix test.
    // The order of the results is unspecified, which does not matter to callers that expect one
    // file or none.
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
    // An SQLite file begins with a fixed 16-byte header string. Overwriting just those bytes makes
    // SQLite answer "file is not a database", while the length and the rest of the content stay as
    // they were.
    damaged.replace(0, 16, std::string(16, '\x5A'));
    WriteText(Store(), damaged);

    const Outcome refused = Run({"--headless", "--frames", "3", "--prefs", Store()});
    EXPECT_EQ(refused.status, 2);
    ASSERT_EQ(refused.ErrorLines().size(), 1u) << refused.err;
    EXPECT_THAT(refused.err, HasSubstr("file is not a database"));
    EXPECT_THAT(refused.err, HasSubstr(Store() + ".bak"));
    EXPECT_THAT(refused.err, HasSubstr("danceclub prefs restore-backup"));
    // A refused start must leave the damaged file byte for byte as it was, since it is later
    // compared with the copy set aside.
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
    // The 7 has gone from the import through the store and its backup and back, and must still be
    // an int.
    EXPECT_EQ(dump["prefs"]["club.visits"], json({{"kind", "int"}, {"value", 7}}));
}

TEST_F(StoreRecoveryFlowTest, RestoreBackupWithoutABackupChangesNothing) {
    ASSERT_EQ(Run({"--headless", "--frames", "1", "--prefs", Store()}).status, 0);
    fs::remove(Store() + ".bak");
    // `fs::remove` returns false for a file that does not exist instead of throwing, so this line
    // holds whether or not a second backup was made.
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
