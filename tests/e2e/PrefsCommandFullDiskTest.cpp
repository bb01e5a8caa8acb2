// `prefs import` and `prefs reset` on a disk that takes nothing: the store stays as it was
// and the command says so with status 1 instead of 0.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "app/sdl/Options.h"
#include "app/sdl/PrefsCommand.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/ScratchFolder.h"

namespace e2e {
namespace {

using danceclub::Command;

// Tries each command that changes the store while the file layer reports a full disk, then checks
// the exit status, the logged error and the stored value. The store and the backup are prepared
// with working writes, and the fault exists only around the command itself. Both commands share
// one store, so the reset also relies on the import having changed nothing.
TEST(PrefsCommandFullDiskTest, AnImportOrResetThatCouldNotBeWrittenExitsOneAndChangesNothing) {
    engine::Log::SetEchoToStderr(false);
    const test_support::ScratchFolder folder("prefs-full");
    const std::string store = (folder / "prefs.sqlite3").string();
    // The temporary store is destroyed at the end of the statement, so no connection stays open
    // while the command runs.
    engine::SqlitePreferenceStore(store).SetInt("Level", 4);
    const std::string backup = (folder / "backup.json").string();
    std::ofstream(backup) << R"({"Level": {"int": 9}})";

    for (const Command command : {Command::PrefsImport, Command::PrefsReset}) {
        danceclub::Options options;
        options.command = command;
        options.prefs = store;
        options.importFile = backup;
        engine::LogCapture log;
        std::ostringstream out;
        int status = -1;
        {
            // The scope ends the fault before the store is read back below.
            test_support::FaultVfs vfs;
            vfs.Fail(test_support::FileCall::Write, 1, SQLITE_FULL, true);
            status = danceclub::RunPrefsCommand(options, out);
        }
        EXPECT_EQ(status, danceclub::kExitFailed);
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
        // A 9 would mean the import got through, a missing value the reset.
        EXPECT_EQ(engine::SqlitePreferenceStore(store).GetInt("Level"), 4) << "nothing written";
    }
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace e2e
