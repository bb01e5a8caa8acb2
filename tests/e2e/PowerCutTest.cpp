// Power cuts at random moments while the real game plays and saves: after each the store
// opens, passes integrity_check, and holds a state the game had at some frame, never older
// than the last sync of the database file that returned (a checkpoint's end) and never more
// than a second older than the cut.
// DANCECLUB_POWER_CUTS sets the number of cuts (bench/power_cuts.sh runs 500) and
// DANCECLUB_POWER_CUT_SEED the random sequence.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "StoredGame.h"
#include "engine/base/Log.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/IntegrityCheck.h"
#include "tests/support/ScratchFolder.h"

namespace e2e {
namespace {

using test_support::CutMode;
using test_support::FaultVfs;

/// The frames of play a cut may come in: the start-up, the first dancers and beyond.
constexpr int longestPlayFrames = 900;
/// The promise: no progress older than a second is lost (frames of 1/60 s).
constexpr int promisedFrames = 60;

unsigned long EnvironmentNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

/// The store's entries over a run of frames in which they did not change.
struct HeldState {
    int firstFrame;
    int lastFrame;
    std::vector<engine::PreferenceEntry> entries;
};

struct CutOutcome {
    std::string verdict;
    bool opened = false;
    /// The newest state that matches the store after the cut, if any.
    std::optional<HeldState> matched;
    int cutFrame = 0;
    int lastSyncFrame = 0;
    std::size_t droppedWrites = 0;
};

class PowerCutTest : public testing::Test {
  protected:
    PowerCutTest() { engine::Log::SetEchoToStderr(false); }
    ~PowerCutTest() override { engine::Log::SetEchoToStderr(true); }

    /// Plays from the store at `path` until the power goes at a random moment, then leaves
    /// on disk what `mode` says a disk keeps, and looks at what it holds.
    CutOutcome PlayAndCut(CutMode mode) {
        CutOutcome outcome;
        std::vector<HeldState> states;
        {
            FaultVfs vfs;
            const int armFrame = std::uniform_int_distribution<int>(1, longestPlayFrames)(random);
            const auto armChange = std::uniform_int_distribution<std::uint64_t>(1, 12)(random);
            {
                StoredGame game(path);
                vfs.OnDatabaseSync([&] { outcome.lastSyncFrame = game.Frame(); });
                states.push_back({0, 0, game.Store().Entries()});
                while (!vfs.PowerIsOff()) {
                    if (game.Frame() + 1 == armFrame) {
                        vfs.CutAtChange(armChange);
                    }
                    // A stretch without a single write ends between two frames.
                    if (game.Frame() == armFrame + 120) {
                        vfs.CutNow();
                        break;
                    }
                    game.PlayFrame();
                    std::vector<engine::PreferenceEntry> entries = game.Store().Entries();
                    if (entries == states.back().entries) {
                        states.back().lastFrame = game.Frame();
                    } else {
                        states.push_back({game.Frame(), game.Frame(), std::move(entries)});
                    }
                }
                outcome.cutFrame = game.Frame();
            }
            outcome.droppedWrites = vfs.ApplyCut(mode, random);
        }
        outcome.verdict = test_support::IntegrityVerdict(path);
        try {
            const engine::SqlitePreferenceStore reopened(path);
            outcome.opened = true;
            const std::vector<engine::PreferenceEntry> held = reopened.Entries();
            for (auto state = states.rbegin(); state != states.rend(); ++state) {
                if (state->entries == held) {
                    outcome.matched = *state;
                    break;
                }
            }
        } catch (const engine::PreferenceStoreError& error) {
            outcome.verdict += std::string(" / ") + error.what();
        }
        return outcome;
    }

    test_support::ScratchFolder folder{"power-cut"};
    std::filesystem::path path = folder / "prefs.sqlite3";
    std::mt19937 random{static_cast<std::mt19937::result_type>(
        EnvironmentNumber("DANCECLUB_POWER_CUT_SEED", 20261226))};
};

TEST_F(PowerCutTest, AfterEveryCutTheStoreHoldsAStateThePlayHadSinceTheLastSync) {
    const unsigned long cuts = EnvironmentNumber("DANCECLUB_POWER_CUTS", 15);
    int damaged = 0;
    int unknownStates = 0;
    int olderThanSync = 0;
    int olderThanPromise = 0;
    int lostFramesMost = 0;
    long lostFramesSum = 0;
    std::size_t droppedWrites = 0;
    for (unsigned long cut = 0; cut < cuts; ++cut) {
        const CutMode mode = test_support::allCutModes[cut % std::size(test_support::allCutModes)];
        const CutOutcome outcome = PlayAndCut(mode);
        const std::string where = "cut " + std::to_string(cut) + " (" +
                                  std::string(test_support::NameOf(mode)) + ", frame " +
                                  std::to_string(outcome.cutFrame) + ")";
        droppedWrites += outcome.droppedWrites;
        if (outcome.verdict != "ok" || !outcome.opened) {
            ++damaged;
            ADD_FAILURE() << where << ": " << outcome.verdict;
            // The next cut needs a store to start from.
            std::filesystem::remove_all(folder.Root());
            std::filesystem::create_directories(folder.Root());
            continue;
        }
        if (!outcome.matched) {
            ++unknownStates;
            ADD_FAILURE() << where << ": the store holds a state the game never had";
            continue;
        }
        if (outcome.matched->lastFrame < outcome.lastSyncFrame) {
            ++olderThanSync;
            ADD_FAILURE() << where << ": holds the state of frame " << outcome.matched->lastFrame
                          << ", older than the sync of frame " << outcome.lastSyncFrame;
        }
        if (outcome.matched->lastFrame < outcome.cutFrame - promisedFrames) {
            ++olderThanPromise;
            ADD_FAILURE() << where << ": lost more than a second, back to frame "
                          << outcome.matched->lastFrame;
        }
        const int lost = outcome.cutFrame - outcome.matched->lastFrame;
        lostFramesMost = std::max(lostFramesMost, lost);
        lostFramesSum += lost;
    }
    std::printf(
        "%lu power cuts: %d damaged, %d states never had, %d older than the last sync, %d "
        "losing more than a second; frames lost at most %d, on average %.1f; %zu unsynced "
        "sector writes dropped\n",
        cuts, damaged, unknownStates, olderThanSync, olderThanPromise, lostFramesMost,
        cuts ? static_cast<double>(lostFramesSum) / static_cast<double>(cuts) : 0.0, droppedWrites);
}

}  // namespace
}  // namespace e2e
