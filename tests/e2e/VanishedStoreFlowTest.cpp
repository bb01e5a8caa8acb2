// The store's folder deleted while the game runs: the game says so once, writes the whole
// save to its place again and goes on; when it cannot, the run ends with status 1.
#include <gmock/gmock.h>

#include <csignal>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class VanishedStoreFlowTest : public DanceclubTest {
  protected:
    std::string ClubStore() const { return (Path("club") / "prefs.sqlite3").string(); }
};

TEST_F(VanishedStoreFlowTest, TheFolderDeletedWhileTheGameRunsIsMadeAgainWithTheWholeSave) {
    RunningProgram game({"--prefs", ClubStore(), "--realtime", "--analytics", "none"},
                        EnvironmentOverrides());
    ASSERT_TRUE(game.WaitForError("running headless"));
    fs::remove_all(Path("club"));
    ASSERT_TRUE(game.WaitForError("deleted or replaced"));
    game.Signal(SIGTERM);
    const Outcome outcome = game.Wait();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err.find("could not save"), std::string::npos) << outcome.err;

    const Outcome exported = Run({"prefs", "export", "--prefs", ClubStore()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const json saved = json::parse(exported.out);
    EXPECT_TRUE(saved.contains("LastRunTime")) << "written before the folder went";
    EXPECT_TRUE(saved.contains("HighestRunTime"));
}

TEST_F(VanishedStoreFlowTest, ASaveThatCannotBeMadeAgainEndsTheRunWithStatusOne) {
    RunningProgram game({"--prefs", ClubStore(), "--realtime", "--analytics", "none"},
                        EnvironmentOverrides());
    ASSERT_TRUE(game.WaitForError("running headless"));
    fs::remove_all(Path("club"));
    WriteText(Path("club"), "a file where the folder was");
    ASSERT_TRUE(game.WaitForError("could not save"));
    game.Signal(SIGTERM);
    const Outcome outcome = game.Wait();
    EXPECT_EQ(outcome.status, 1) << outcome.err;
}

}  // namespace
}  // namespace e2e
