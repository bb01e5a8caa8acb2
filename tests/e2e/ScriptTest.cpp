// Play scripts: checked whole before the game starts, then played frame by frame.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Script() always writes the same play.txt, so a second call within one test replaces the first
// script. The path it returns is the exact text the tests later look for in error lines.
class ScriptTest : public DanceclubTest {
  protected:
    std::string Script(const std::string& text) const {
        const std::filesystem::path file = Path("play.txt");
        WriteText(file, text);
        return file.string();
    }
};

struct MalformedCase {
    std::string text;
    int line;
    std::string named;
};

class MalformedScriptTest : public ScriptTest,
                            public ::testing::WithParamInterface<MalformedCase> {};

// Status 2 stands for a refused script, unlike the status 1 of a command that fails while playing.
// Neither the prefs store nor the exit dump may exist afterwards, which shows that the script was
// refused before the game touched its files.
TEST_P(MalformedScriptTest, ExitsTwoWithFileAndLineBeforeStarting) {
    const std::string script = Script(GetParam().text);
    const Outcome outcome = Run({"--headless", "--prefs", Store(), "--script", script,
                                 "--dump-state", Path("d.json").string()});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err,
                HasSubstr("error: " + script + ":" + std::to_string(GetParam().line) + ": "));
    EXPECT_THAT(outcome.err, HasSubstr(GetParam().named));
    EXPECT_FALSE(std::filesystem::exists(Store()));
    EXPECT_FALSE(std::filesystem::exists(Path("d.json")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScriptTest,
    ::testing::Values(
        MalformedCase{"# warm up\n\nframes 2\njump 3\n", 4, "unknown command \"jump\""},
        MalformedCase{"wait\n", 1, "wait SECONDS"}, MalformedCase{"wait soon\n", 1, "\"soon\""},
        MalformedCase{"wait -1\n", 1, "\"-1\""}, MalformedCase{"wait inf\n", 1, "\"inf\""},
        MalformedCase{"frames 2.5\n", 1, "\"2.5\""},
        MalformedCase{"frames 3 # fine\nframes 1 2\n", 2, "frames N"},
        MalformedCase{"quit now\n", 1, "quit"}, MalformedCase{"dump\n", 1, "dump FILE"},
        MalformedCase{"tap 10\n", 1, "\"tap\" or \"tap X Y\""},
        MalformedCase{"press 10 up\n", 1, "\"up\""}, MalformedCase{"drag 1 nan\n", 1, "\"nan\""},
        MalformedCase{"release\n", 1, "release X Y"}));

TEST_F(ScriptTest, MissingScriptExitsTwoNamingIt) {
    const std::string script = Path("absent.txt").string();
    const Outcome outcome = Run({"--headless", "--prefs", Store(), "--script", script});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(script));
}

// `path` is either a real path or one of the words "fifo", "large" and "folder", for which the
// test prepares the file itself, since those paths are known only while it runs.
struct UnreadableScriptCase {
    std::string name;
    std::string path;
    std::string reason;
};

class UnreadableScriptTest : public ScriptTest,
                             public ::testing::WithParamInterface<UnreadableScriptCase> {};

/// Refused at once: a folder plays as nothing, and a FIFO or device would keep the game
/// waiting or reading for ever.
TEST_P(UnreadableScriptTest, ExitsTwoWithAClearLineBeforeStarting) {
    std::string script = GetParam().path;
    if (script == "fifo") {
        script = Path("fifo").string();
        // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would
        // hang the run instead of failing it.
        ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
    } else if (script == "large") {
        script = Path("large.txt").string();
        // One byte over the limit: 4 * 1024 * 1024 + 1 = 4194305. Blank lines are valid in a
        // script, so only the size can be the reason for refusing it.
        WriteText(script, std::string(4 * 1024 * 1024 + 1, '\n'));
    } else if (script == "folder") {
        script = Path("").string();
    }
    const Outcome outcome = Run({"--headless", "--prefs", Store(), "--script", script});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    // The whole line is compared, so the path has to be printed exactly as it was given and
    // nothing may follow the reason.
    EXPECT_EQ(outcome.ErrorLines()[0], "error: " + script + ": " + GetParam().reason);
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableScriptTest,
    ::testing::Values(UnreadableScriptCase{"Root", "/", "is a folder, not a script"},
                      UnreadableScriptCase{"Folder", "folder", "is a folder, not a script"},
                      UnreadableScriptCase{"Fifo", "fifo", "is not a regular file"},
                      UnreadableScriptCase{"Zeros", "/dev/zero", "is not a regular file"},
                      UnreadableScriptCase{"Large", "large",
                                           "the script is larger than 4194304 bytes"}),
    [](const auto& info) { return info.param.name; });

// `frames` is the frame number in the dump written at exit, and `arguments` are added after the
// common ones.
struct PlayCase {
    std::string text;
    std::vector<std::string> arguments;
    std::uint64_t frames;
};

class PlayScriptTest : public ScriptTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayScriptTest, EndsOnTheExpectedFrame) {
    std::vector<std::string> arguments{"--headless", "--prefs", Store(), "--script",
                                       Script(GetParam().text)};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(DumpAfter(arguments)["time"]["frame"], GetParam().frames);
}

// Waits turn into frames by the frame rate: "wait 1" gives 60 at the default rate, and "wait 0.5"
// with --fps 20 gives 10. Each key command takes one frame, so two keys end on frame 2. With
// --frames 10 a script that merely runs out goes on to frame 10, while an explicit quit ends the
// run at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayScriptTest,
    ::testing::Values(
        // A finished script quits unless the limits ask for more.
        PlayCase{"frames 4\n", {}, 4}, PlayCase{"# nothing to do\n\n", {}, 0},
        PlayCase{"wait 1\n", {}, 60}, PlayCase{"wait 0.5\n", {"--fps", "20"}, 10},
        PlayCase{"key Escape\nkey F3\n", {}, 2}, PlayCase{"frames 2\nquit\nframes 50\n", {}, 2},
        PlayCase{"frames 3\n", {"--frames", "10"}, 10}, PlayCase{"quit\n", {"--frames", "10"}, 0},
        // The limits cut a script short.
        PlayCase{"frames 100\n", {"--frames", "5"}, 5},
        PlayCase{"wait 10\n", {"--seconds", "1", "--fps", "10"}, 10}));

// At 20 frames a second "wait 0.25" is 5 frames, so the second dump sees 3 + 5 = 8. The exit dump
// also says 8, because a dump command takes no frame of its own.
TEST_F(ScriptTest, DumpCommandWritesTheStateOfThatMoment) {
    const std::filesystem::path early = Path("early.json");
    const std::filesystem::path late = Path("late.json");
    const json atExit = DumpAfter(
        {"--headless", "--fps", "20", "--prefs", Store(), "--script",
         Script("frames 3\ndump " + early.string() + "\nwait 0.25\ndump " + late.string() + "\n")});
    EXPECT_EQ(ReadJson(early)["time"]["frame"], 3);
    EXPECT_EQ(ReadJson(late)["time"]["frame"], 8);
    EXPECT_EQ(atExit["time"]["frame"], 8);
}

class FailingCommandTest : public ScriptTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailingCommandTest, IsOneErrorLineAndFailsTheRunOnlyWhenStrict) {
    const bool strict = GetParam();
    // The folder "missing" is never created, so the write fails while the script itself is well
    // formed and passes the check before the start.
    const std::string script = Script("dump " + Path("missing/x.json").string() + "\nframes 2\n");
    const std::filesystem::path dump = Path("exit.json");
    std::vector<std::string> arguments{"--headless", "--prefs",      Store(),      "--script",
                                       script,       "--dump-state", dump.string()};
    if (strict) {
        arguments.push_back("--strict");
    }
    const Outcome outcome = Run(arguments);
    // Without --strict the error is still logged, but the exit status stays 0.
    EXPECT_EQ(outcome.status, strict ? 1 : 0);
    EXPECT_THAT(outcome.err, HasSubstr("error: " + script + ":1: cannot write the state dump"));
    // Strict stops at the failed command; otherwise the script goes on.
    EXPECT_EQ(ReadJson(dump)["time"]["frame"], strict ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(StrictOrNot, FailingCommandTest, ::testing::Bool());

// An unknown key name passes the check before the start and fails only when its command is played,
// hence status 1 under --strict and not the 2 of a malformed script.
TEST_F(ScriptTest, KeyCommandNamesAnUnknownKey) {
    const std::string script = Script("key Space\nframes 2\n");
    const Outcome outcome = Run({"--headless", "--strict", "--prefs", Store(), "--script", script});
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("error: " + script + ":1: key: no key named \"Space\""));
}

}  // namespace
}  // namespace e2e
