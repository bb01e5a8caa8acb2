// One game per save: while a game runs, a second game on the same store and the prefs
// commands that would change it are refused in one line naming the game, with their own exit
// status, and the running game's save is left to it alone.
#include <gmock/gmock.h>

#include <csignal>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

class StoreOwnerTest : public DanceclubTest {};

TEST_F(StoreOwnerTest, WhileAGameRunsAnotherGameAndEveryChangingPrefsCommandIsRefused) {
    WriteText(Path("backup.json"), R"({"Currency0": {"float": 1000000}})");
    ASSERT_EQ(Run({"--headless", "--frames", "3", "--prefs", Store()}).status, 0);
    RunningProgram game({"--prefs", Store(), "--realtime"}, EnvironmentOverrides());
    ASSERT_TRUE(game.WaitForError("running headless"));
    const std::string lockText = ReadText(Store() + ".lock");
    const std::string pid = lockText.substr(0, lockText.find('\n'));
    const std::string refusal = "this save is open in another game (pid " + pid + ")";

    const std::vector<std::vector<std::string>> refused{
        {"--headless", "--frames", "30", "--prefs", Store(), "--dump-state",
         Path("second.json").string()},
        {"prefs", "import", Path("backup.json").string(), "--prefs", Store()},
        {"prefs", "reset", "--prefs", Store()},
        {"prefs", "export", "--prefs", Store()},
        {"prefs", "restore-backup", "--prefs", Store()},
    };
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 3);
        ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
        EXPECT_EQ(outcome.ErrorLines()[0], "error: " + refusal);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("second.json")));
    game.Signal(SIGTERM);
    const Outcome ended = game.Wait();
    EXPECT_EQ(ended.status, 0) << ended.err;

    // Once it has ended the store is free again, and holds nothing of the refused import.
    const Outcome exported = Run({"prefs", "export", "--prefs", Store()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const json saved = json::parse(exported.out);
    EXPECT_TRUE(saved.contains("LastRunTime"));
    EXPECT_NE(saved.value("Currency0", json::object()).value("float", 0.0), 1000000.0);
    EXPECT_EQ(Run({"prefs", "import", Path("backup.json").string(), "--prefs", Store()}).status, 0);
}

}  // namespace
}  // namespace e2e
