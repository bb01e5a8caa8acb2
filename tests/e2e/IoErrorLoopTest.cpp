// An I/O error at every single file call of a stretch of real play, one at a time: the k-th
// read, write, sync, truncation or lock fails with SQLITE_IOERR or SQLITE_FULL, once or
// from then on. The game goes on in memory, says so in a bounded number of lines, saves
// everything with the first flush that can once the disk works again, and leaves a store
// that opens. DANCECLUB_IO_ERROR_FRAMES sets the stretch (bench/store_faults.sh plays a
// longer one).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "StoredGame.h"
#include "engine/base/Log.h"
#include "framework/menu/SaveNotice.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/IntegrityCheck.h"
#include "tests/support/ScratchFolder.h"

namespace e2e {
namespace {

using test_support::FaultVfs;
using test_support::FileCall;

/// Frames after the disk works again: more than a second, so the log is copied back too.
constexpr int recoveryFrames = 90;

int StretchFrames() {
    const char* text = std::getenv("DANCECLUB_IO_ERROR_FRAMES");
    return text && *text ? std::atoi(text) : 130;
}

struct Fault {
    FileCall call;
    int code;
    bool persistent;
};

struct RunOutcome {
    std::size_t errorLines = 0;
    std::size_t failuresGiven = 0;
    bool failingAfterRecovery = false;
    /// Frames whose notice did not show what the flush before them found.
    int noticeMismatches = 0;
    int noticeFrames = 0;
    std::string verdict;
    bool opened = false;
    bool sameEntries = false;
    std::uint64_t calls[std::size(test_support::allFileCalls)] = {};
};

class IoErrorLoopTest : public testing::Test {
  protected:
    IoErrorLoopTest() { engine::Log::SetEchoToStderr(false); }
    ~IoErrorLoopTest() override { engine::Log::SetEchoToStderr(true); }

    /// A fresh store, the stretch played with `fault` armed (none when k is 0), then the
    /// recovery, and a look at the store with the real file system.
    RunOutcome Play(const Fault& fault, std::uint64_t k) {
        std::filesystem::remove_all(folder.Root());
        std::filesystem::create_directories(folder.Root());
        RunOutcome outcome;
        std::vector<engine::PreferenceEntry> expected;
        engine::LogCapture log;
        {
            FaultVfs vfs;
            {
                StoredGame game(path);
                std::uint64_t before[std::size(test_support::allFileCalls)];
                for (const FileCall call : test_support::allFileCalls) {
                    before[static_cast<std::size_t>(call)] = vfs.Calls(call);
                }
                if (k > 0) {
                    vfs.Fail(fault.call, k, fault.code, fault.persistent);
                }
                bool failing = false;
                for (int frame = 0; frame < stretchFrames; ++frame) {
                    game.PlayFrame();
                    outcome.noticeMismatches += NoticeShown(game) != failing;
                    outcome.noticeFrames += NoticeShown(game);
                    failing = game.Store().SavingFails();
                }
                for (const FileCall call : test_support::allFileCalls) {
                    const auto index = static_cast<std::size_t>(call);
                    outcome.calls[index] = vfs.Calls(call) - before[index];
                }
                vfs.StopFailing();
                for (int frame = 0; frame < recoveryFrames; ++frame) {
                    game.PlayFrame();
                }
                outcome.failingAfterRecovery = game.Store().SavingFails();
                outcome.noticeMismatches += NoticeShown(game);
                outcome.failuresGiven = vfs.FailuresGiven();
                expected = game.Store().Entries();
            }
        }
        outcome.errorLines = log.Count(engine::LogLevel::Error);
        outcome.verdict = test_support::IntegrityVerdict(path);
        try {
            const engine::SqlitePreferenceStore reopened(path);
            outcome.opened = true;
            outcome.sameEntries = reopened.Entries() == expected;
        } catch (const engine::PreferenceStoreError& error) {
            outcome.verdict += std::string(" / ") + error.what();
        }
        return outcome;
    }

    /// Whether the game's notice says that progress cannot be saved; false before the menus
    /// are up.
    static bool NoticeShown(StoredGame& game) {
        const auto notices = game.Engine().FindAll<VX::Managers::Menu::SaveNotice>(true);
        return !notices.empty() && notices.front()->Shown();
    }

    test_support::ScratchFolder folder{"io-error"};
    std::filesystem::path path = folder / "prefs.sqlite3";
    int stretchFrames = StretchFrames();
};

TEST_F(IoErrorLoopTest, EveryCallOfAStretchOfPlayCanFailAndNothingIsLost) {
    const RunOutcome clean = Play({FileCall::Read, SQLITE_IOERR, false}, 0);
    ASSERT_EQ(clean.errorLines, 0u);
    ASSERT_TRUE(clean.sameEntries);

    std::uint64_t runs = 0;
    std::uint64_t failuresGiven = 0;
    std::size_t mostErrorLines = 0;
    long noticeFrames = 0;
    double slowestRun = 0;
    std::string covered;
    for (const FileCall call : test_support::allFileCalls) {
        const std::uint64_t count = clean.calls[static_cast<std::size_t>(call)];
        covered += std::string(covered.empty() ? "" : ", ") + std::to_string(count) + " " +
                   std::string(test_support::NameOf(call));
        for (const int code : {SQLITE_IOERR, SQLITE_FULL}) {
            for (const bool persistent : {false, true}) {
                for (std::uint64_t k = 1; k <= count; ++k) {
                    const auto start = std::chrono::steady_clock::now();
                    const RunOutcome outcome = Play({call, code, persistent}, k);
                    slowestRun = std::max(slowestRun, std::chrono::duration<double>(
                                                          std::chrono::steady_clock::now() - start)
                                                          .count());
                    ++runs;
                    failuresGiven += outcome.failuresGiven;
                    noticeFrames += outcome.noticeFrames;
                    mostErrorLines = std::max(mostErrorLines, outcome.errorLines);
                    const std::string where = std::string(test_support::NameOf(call)) + " " +
                                              std::to_string(k) +
                                              (code == SQLITE_FULL ? " full" : " ioerr") +
                                              (persistent ? " from then on" : " once");
                    EXPECT_LE(outcome.errorLines, 2u) << where;
                    EXPECT_FALSE(outcome.failingAfterRecovery) << where;
                    EXPECT_EQ(outcome.noticeMismatches, 0) << where;
                    EXPECT_EQ(outcome.verdict, "ok") << where;
                    EXPECT_TRUE(outcome.opened) << where;
                    EXPECT_TRUE(outcome.sameEntries) << where << ": keys lost or changed";
                }
            }
        }
    }
    EXPECT_GT(noticeFrames, 0) << "the notice never showed";
    std::printf(
        "%d frames of play, calls: %s; %llu runs, %llu failures given, at most %zu error "
        "lines in a run, %ld frames with the notice up, slowest run %.2f s\n",
        stretchFrames, covered.c_str(), static_cast<unsigned long long>(runs),
        static_cast<unsigned long long>(failuresGiven), mostErrorLines, noticeFrames, slowestRun);
}

}  // namespace
}  // namespace e2e
