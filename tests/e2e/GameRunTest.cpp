// Headless runs of the real game on the real data: start-up, run limits, the state dump,
// stop signals, and refusing a broken data folder or store before anything is written.
#include <signal.h>
#include <sqlite3.h>

#include <gmock/gmock.h>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test here starts the built program as its own process and judges it by three things: exit
// status, stderr lines and the files it leaves behind. Runs that should succeed mostly go through
// DumpAfter and check the JSON state dump; runs that should be refused go through Run and must end
// with status 2, one error line and a store that is absent or unchanged. All paths lie in the
// fixture's scratch folder, so a store written by one run is seen by the next run of the same test
// but not by other tests.
class GameRunTest : public DanceclubTest {};

// Checks both halves of the hand-over: within three seconds of game time ManagerScene must be
// loaded and EmptyScene must be gone. A scene loaded on top of the first without unloading it
// would fail the second check.
TEST_F(GameRunTest, StartUpSceneHandsOverToTheManagerScene) {
    const json dump = DumpAfter({"--headless", "--seconds", "3", "--prefs", Store()});
    const json& loaded = dump["scenes"]["loaded"];
    EXPECT_THAT(loaded, Contains(json("ManagerScene")));
    EXPECT_THAT(loaded, Not(Contains(json("EmptyScene"))));
}

// One combination of limit options with the frame count and the elapsed real time expected in the
// dump. The time is the frame count divided by the frame rate, which is 60 unless --fps changes
// it: 7 frames give 7/60 s.
struct LimitCase {
    std::vector<std::string> arguments;
    std::uint64_t frames;
    double realSeconds;
};

class RunLimitTest : public DanceclubTest, public ::testing::WithParamInterface<LimitCase> {};

// The case's options are appended to a headless run on a scratch store. The frame count must match
// exactly, while the time is a sum or quotient of binary fractions and gets a tolerance of 1e-9.
TEST_P(RunLimitTest, StopsWhereTheLimitsSay) {
    std::vector<std::string> arguments{"--headless", "--prefs", Store()};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const json dump = DumpAfter(arguments);
    EXPECT_EQ(dump["time"]["frame"], GetParam().frames);
    EXPECT_NEAR(dump["time"]["real"].get<double>(), GetParam().realSeconds, 1e-9);
}

// With both limits given, the one reached first ends the run, whatever their order on the command
// line. 5 frames come before 10 s, which would be 600 frames; 0.2 s at 20 frames a second is 4
// frames, well before 100. Zero frames is a valid limit and still yields a dump.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunLimitTest,
    ::testing::Values(LimitCase{{"--frames", "7"}, 7, 7.0 / 60}, LimitCase{{"--frames", "0"}, 0, 0},
                      LimitCase{{"--seconds", "1", "--fps", "10"}, 10, 1},
                      LimitCase{{"--seconds", "0.5"}, 30, 0.5},
                      LimitCase{{"--frames", "5", "--seconds", "10", "--seed", "42"}, 5, 5.0 / 60},
                      LimitCase{{"--seconds", "0.2", "--frames", "100", "--fps", "20"}, 4, 0.2}));

TEST_F(GameRunTest, DumpHasEveryDocumentedMemberInItsShape) {
    // Importing one preference of each kind first guarantees that the dump has an int, a float and
    // a string to show. The import must succeed, as the checks on a, b and c below read what it
    // stored.
    const std::string importFile = Path("backup.json").string();
    WriteText(importFile, R"({"a": {"int": 3}, "b": {"float": 0.25}, "c": {"string": "hi"}})");
    ASSERT_EQ(Run({"prefs", "import", importFile, "--prefs", Store()}).status, 0);

    const json dump = DumpAfter({"--headless", "--frames", "2", "--prefs", Store()});
    for (const char* member : {"game", "real", "frame", "timeScale"}) {
        EXPECT_TRUE(dump["time"][member].is_number()) << member;
    }
    ASSERT_TRUE(dump["scenes"]["loaded"].is_array());
    for (const json& name : dump["scenes"]["loaded"]) {
        EXPECT_TRUE(name.is_string());
    }
    // Null is accepted as well as a name, so a reader of the dump has to handle a run with no
    // active scene.
    EXPECT_TRUE(dump["scenes"]["active"].is_string() || dump["scenes"]["active"].is_null());
    EXPECT_EQ(dump["prefs"]["a"], json({{"kind", "int"}, {"value", 3}}));
    EXPECT_EQ(dump["prefs"]["b"], json({{"kind", "float"}, {"value", 0.25}}));
    EXPECT_EQ(dump["prefs"]["c"], json({{"kind", "string"}, {"value", "hi"}}));
    // Goes over the whole store and not just the three imported keys, so a key the game saves
    // itself must also have one of the three kinds.
    for (const auto& [key, entry] : dump["prefs"].items()) {
        EXPECT_THAT((std::vector<std::string>{"int", "float", "string"}),
                    Contains(entry["kind"].get<std::string>()))
            << key;
    }
    for (const char* level : {"info", "warning", "error"}) {
        EXPECT_TRUE(dump["log"][level].is_number_unsigned()) << level;
    }
}

// The first run asks for --headless and sets the baseline count of info lines. The second leaves
// the option out and must fall back by itself, logging exactly one info line more. The comparison
// is relative, so other start-up messages can be added without touching this test.
TEST_F(GameRunTest, WithoutADisplaySaysItRunsHeadlessAndCountsTheLine) {
    const json quiet = DumpAfter({"--headless", "--frames", "1", "--prefs", Store()});
    const std::filesystem::path dump = Path("told.json");
    // X11 alone, on no display: a desktop running the tests must not matter.
    const Outcome told =
        RunWith({"DISPLAY=", "SDL_VIDEODRIVER=x11"},
                {"--frames", "1", "--prefs", Store(), "--dump-state", dump.string()});
    EXPECT_EQ(told.status, 0);
    EXPECT_THAT(told.err, HasSubstr("info: no display"));
    EXPECT_THAT(told.err, HasSubstr(": running headless"));
    EXPECT_EQ(ReadJson(dump)["log"]["info"].get<int>(), quiet["log"]["info"].get<int>() + 1);
}

// Only the frame count is pinned here; the elapsed time just has to be above zero.
TEST_F(GameRunTest, RealtimeRunsPacedFramesToTheLimit) {
    const json dump =
        DumpAfter({"--headless", "--realtime", "--fps", "50", "--frames", "3", "--prefs", Store()});
    EXPECT_EQ(dump["time"]["frame"], 3);
    EXPECT_GT(dump["time"]["real"].get<double>(), 0);
}

class StopSignalTest : public DanceclubTest, public ::testing::WithParamInterface<int> {};

// No frame or time limit is given, so only the signal can end the run. Status 0 tells a handled
// signal from a fatal one: a process killed by SIGINT (2) would be reported as 130, by SIGTERM
// (15) as 143.
TEST_P(StopSignalTest, EndsAnUnlimitedRunTheOrderlyWay) {
    const std::filesystem::path dump = Path("dump.json");
    RunningProgram game({"--prefs", Store(), "--dump-state", dump.string()},
                        EnvironmentOverrides());
    // The signal must not be sent before this line appears: until a process has installed a
    // handler, SIGINT and SIGTERM kill it by default. The wait also fails the test at once if the
    // program ends early.
    ASSERT_TRUE(game.WaitForError("running headless"));
    game.Signal(GetParam());
    const Outcome outcome = game.Wait();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    ASSERT_TRUE(std::filesystem::exists(dump));
    EXPECT_TRUE(ReadJson(dump)["time"]["frame"].is_number_unsigned());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGINT, SIGTERM));

// A file path relative to the data folder, the text to put there, and a fragment the error line
// must contain besides that path.
struct BrokenDataCase {
    std::string file;
    std::string content;
    std::string named;
};

class BrokenDataTest : public DanceclubTest,
                       public ::testing::WithParamInterface<BrokenDataCase> {};

TEST_P(BrokenDataTest, ExitsTwoNamingTheFileBeforeTheStoreExists) {
    const std::filesystem::path data = Path("data");
    // Breaks one file in a full copy of the real data, so nothing else can cause the refusal. The
    // parent folder is created because a case may name a file the real data lacks.
    std::filesystem::copy(SourceData(), data, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories((data / GetParam().file).parent_path());
    WriteText(data / GetParam().file, GetParam().content);

    const Outcome outcome = Run({"--headless", "--frames", "1", "--data", data.string(), "--prefs",
                                 Store(), "--dump-state", Path("d.json").string()});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(GetParam().file));
    EXPECT_THAT(outcome.err, HasSubstr(GetParam().named));
    // Neither the store nor the dump may exist, which shows that the data is checked before
    // anything is written.
    EXPECT_FALSE(std::filesystem::exists(Store()));
    EXPECT_FALSE(std::filesystem::exists(Path("d.json")));
}

// Covers JSON cut off in the middle, well-formed JSON with an unknown component type, and a broken
// file among the templates. For the syntax errors the path itself is the expected fragment.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDataTest,
    ::testing::Values(
        BrokenDataCase{"scenes/EmptyScene.json", "{ \"objects\": [", "scenes/EmptyScene.json"},
        BrokenDataCase{"scenes/EmptyScene.json",
                       R"({"objects": [{"name": "Box", "components": [{"type": "NoSuchThing"}]}]})",
                       "NoSuchThing"},
        BrokenDataCase{"templates/Broken.json", "[1, 2", "templates/Broken.json"}));

// Two ways to lack a start-up scene: a folder that does not exist, and one whose scenes folder is
// empty. Both must be named in the error line.
TEST_F(GameRunTest, MissingDataFolderOrStartUpSceneExitsTwo) {
    const std::filesystem::path data = Path("data");
    std::filesystem::create_directories(data / "scenes");
    for (const std::string& folder : {Path("nowhere").string(), data.string()}) {
        const Outcome outcome =
            Run({"--headless", "--frames", "1", "--data", folder, "--prefs", Store()});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
        EXPECT_THAT(outcome.err, HasSubstr(folder));
        EXPECT_FALSE(std::filesystem::exists(Store()));
    }
}

TEST_F(GameRunTest, ADataFolderThatIsALinkLoopExitsTwoWithAClearLine) {
    const std::filesystem::path loop = Path("loop");
    // A link to its own path can be created, since the target is not resolved at that point, but
    // following it later fails with ELOOP. The end of the expected line is the system's text for
    // that error.
    std::filesystem::create_symlink(loop, loop);
    const Outcome outcome =
        Run({"--headless", "--frames", "1", "--data", loop.string(), "--prefs", Store()});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_EQ(outcome.ErrorLines()[0],
              "error: " + loop.string() + ": cannot read it: Too many levels of symbolic links");
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

/// A valid SQLite file that belongs to some other program.
void WriteForeignDatabase(const std::string& file) {
    sqlite3* database = nullptr;
    // ASSERT_EQ returns from the enclosing function without a value, so this helper has to return
    // void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(database, "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('night');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(database);
}

// The parameter picks the file's content: true for another program's database, false for plain
// text.
class UnusableStoreTest : public DanceclubTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnusableStoreTest, ExitsTwoAndLeavesTheFileAsItWas) {
    if (GetParam()) {
        WriteForeignDatabase(Store());
    } else {
        WriteText(Store(), "these bytes are no database at all, just some text");
    }
    // The bytes are taken once, before the first command, and compared after each one. A game run,
    // an export and even a reset must all refuse the file, and a change by any of them shows up.
    const std::string before = ReadText(Store());
    const std::vector<std::vector<std::string>> commands{
        {"--headless", "--frames", "3", "--prefs", Store()},
        {"prefs", "export", "--prefs", Store()},
        {"prefs", "reset", "--prefs", Store()},
    };
    for (const auto& command : commands) {
        const Outcome outcome = Run(command);
        EXPECT_EQ(outcome.status, 2) << command.front();
        EXPECT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
        EXPECT_THAT(outcome.err, HasSubstr(Store()));
        EXPECT_EQ(ReadText(Store()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(ForeignOrCorrupt, UnusableStoreTest, ::testing::Bool());

}  // namespace
}  // namespace e2e
