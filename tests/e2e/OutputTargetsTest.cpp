// Where the state dump and the screenshots go: standard output for "-", through a link
// to its target, into a device as it is; and a device that cannot take them is one error
// line and the documented exit status, at exit and from a script, strict or not.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// Runs the real program as a child process for each case and judges it from outside: exit status,
// error lines, standard output and the files left behind. The fixture's Headless builds a short
// run of three frames and Script writes the play file that some of them follow. Frame numbers in
// the dumps tell which command wrote them, since a scripted dump comes earlier than the one at
// exit. Pictures are recognised by this signature at their start. The later fixtures add
// parameters for strictness and named pipes for readers that are absent or idle.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

/// The lines of stderr that are errors; the game's info lines come and go with the frames.
std::size_t ErrorCount(const Outcome& outcome) {
    std::size_t count = 0;
    for (const std::string& line : outcome.ErrorLines()) {
        // Only lines that start with the prefix count, so a message that merely contains the word
        // is left out.
        count += line.starts_with("error: ") ? 1 : 0;
    }
    return count;
}

class OutputTargetsTest : public DanceclubTest {
  protected:
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        // The three frames set here are why dumps made at exit are expected to show frame 3.
        std::vector<std::string> arguments{"--headless", "--frames", "3", "--prefs", Store()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
    std::string Script(const std::string& text) const {
        // The name is fixed, so a second script in the same test overwrites the first.
        const fs::path file = Path("play.txt");
        WriteText(file, text);
        return file.string();
    }
};

TEST_F(OutputTargetsTest, ADashWritesToStandardOutput) {
    const Outcome dump = Run(Headless({"--dump-state", "-"}));
    ASSERT_EQ(dump.status, 0) << dump.err;
    // The parse takes the whole of standard output and throws on extra text, so this also proves
    // that nothing but the dump was printed there.
    EXPECT_EQ(nlohmann::json::parse(dump.out)["time"]["frame"], 3);

    const Outcome shot = Run(Headless({"--screenshot", "-"}));
    ASSERT_EQ(shot.status, 0) << shot.err;
    EXPECT_THAT(shot.out, StartsWith(kPngSignature));

    const Outcome scripted = Run(Headless({"--script", Script("frames 2\ndump -\n")}));
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    // The dump runs after the script's two frames, before the run reaches its third.
    EXPECT_EQ(nlohmann::json::parse(scripted.out)["time"]["frame"], 2);
    EXPECT_FALSE(fs::exists(Path("-")));
}

TEST_F(OutputTargetsTest, ALinkIsFollowedToItsTargetAndStaysALink) {
    // The folder exists but the three targets do not, so the links dangle until the game writes
    // through them.
    fs::create_directory(Path("kept"));
    fs::create_symlink(Path("kept") / "dump.json", Path("dump-link.json"));
    fs::create_symlink(Path("kept") / "shot.png", Path("shot-link.png"));
    fs::create_symlink(Path("kept") / "early.json", Path("early-link.json"));
    const Outcome outcome =
        Run(Headless({"--dump-state", Path("dump-link.json").string(), "--screenshot",
                      Path("shot-link.png").string(), "--script",
                      Script("frames 1\ndump " + Path("early-link.json").string())}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    for (const char* link : {"dump-link.json", "shot-link.png", "early-link.json"}) {
        // A finished file renamed onto the link's own path would replace the link with a regular
        // file.
        EXPECT_TRUE(fs::is_symlink(Path(link))) << link;
    }
    // Frame 3 here and frame 1 below show that the exit dump and the scripted dump each went to
    // their own target.
    EXPECT_EQ(ReadJson(Path("kept") / "dump.json")["time"]["frame"], 3);
    EXPECT_EQ(ReadJson(Path("kept") / "early.json")["time"]["frame"], 1);
    EXPECT_THAT(ReadText(Path("kept") / "shot.png"), StartsWith(kPngSignature));
}

TEST_F(OutputTargetsTest, AFullDeviceAtExitIsOneErrorLineEachAndStatusOne) {
    for (const char* option : {"--dump-state", "--screenshot"}) {
        const Outcome outcome = Run(Headless({option, "/dev/full"}));
        EXPECT_EQ(outcome.status, 1) << option;
        ASSERT_EQ(ErrorCount(outcome), 1u) << outcome.err;
        // This device accepts being opened but refuses every write as if the disk were full, so
        // the error comes from writing and not from opening.
        EXPECT_THAT(outcome.err, HasSubstr("/dev/full: No space left on device"));
        struct stat status {};
        ASSERT_EQ(::stat("/dev/full", &status), 0);
        // A game that wrote a new file and renamed it over the path would leave a regular file
        // here instead of the character device.
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "written into, never replaced";
    }
}

TEST_F(OutputTargetsTest, AFileNoTemporaryCanBePutBesideIsOneErrorLineAndStatusOne) {
    // The process's memory looks like a regular file, in a folder where nothing can be made.
    const Outcome outcome = Run(Headless({"--screenshot", "/proc/self/mem"}));
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(ErrorCount(outcome), 1u) << outcome.err;
    // The reason after the colon is left open; the test fixes only the path and the kind of
    // output.
    EXPECT_THAT(outcome.err, HasSubstr("error: cannot write screenshot /proc/self/mem: "));
}

// The first flag picks the screenshot over the dump, the second turns strict mode on.
class FailingScriptOutputTest : public OutputTargetsTest,
                                public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(FailingScriptOutputTest, IsOneErrorLineWithItsLineAndFailsOnlyWhenStrict) {
    const auto [screenshot, strict] = GetParam();
    // The failing command stands on the first line, which is where the \":1:\" expected in the
    // message comes from. The frames after it show whether the script went on.
    const std::string script =
        Script(std::string(screenshot ? "screenshot" : "dump") + " /dev/full\nframes 2\n");
    std::vector<std::string> arguments =
        Headless({"--script", script, "--dump-state", Path("exit.json").string()});
    if (strict) {
        arguments.push_back("--strict");
    }
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, strict ? 1 : 0);
    ASSERT_EQ(ErrorCount(outcome), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(script + ":1: cannot write "));
    EXPECT_THAT(outcome.err, HasSubstr("/dev/full: No space left on device"));
    // The dump at exit is written in both modes. Strict stops at the failed first line, before any
    // frame, hence 0; otherwise the run goes on to its full 3 frames.
    EXPECT_EQ(ReadJson(Path("exit.json"))["time"]["frame"], strict ? 0 : 3);
}

// Two flags with two values each make four cases.
INSTANTIATE_TEST_SUITE_P(DumpOrScreenshotStrictOrNot, FailingScriptOutputTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_F(OutputTargetsTest, AFileThatCannotBeReplacedKeepsItsOldContentsAndLeavesNoTemporary) {
    fs::create_directory(Path("locked"));
    const fs::path dump = Path("locked") / "dump.json";
    WriteText(dump, "the old dump");
    // Without write permission on the folder, files in it can still be found and read, but none
    // can be created, renamed or removed.
    fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    // Root passes permission checks regardless of the mode bits, so the failure could not be
    // provoked.
    if (::access(Path("locked").c_str(), W_OK) == 0) {
        GTEST_SKIP() << "running as root: a folder without write access is still writable";
    }
    const Outcome outcome = Run(Headless({"--dump-state", dump.string()}));
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(ErrorCount(outcome), 1u) << outcome.err;
    EXPECT_THAT(outcome.err,
                HasSubstr("cannot write the state dump " + dump.string() + ": Permission denied"));
    EXPECT_EQ(ReadText(dump), "the old dump");
    // The single entry is the old dump itself; a temporary file left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("locked")), fs::directory_iterator()), 1);
}

TEST_F(OutputTargetsTest, AScriptMayStartWithAByteOrderMark) {
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows:
    // joined up, the f of \"frames\" would become part of \\xBF. The lines also end in carriage
    // return and line feed, and strict mode makes a misread command fail the run.
    const Outcome outcome = Run(Headless({"--strict", "--script",
                                          Script("\xEF\xBB\xBF"
                                                 "frames 2\r\ndump -\r\n")}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(nlohmann::json::parse(outcome.out)["time"]["frame"], 2);
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

class FifoOutputTest : public OutputTargetsTest {
  protected:
    // Call it once per test, since making the pipe again under the same name fails.
    std::string Fifo() const {
        const std::string fifo = Path("pipe").string();
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        return fifo;
    }
};

TEST_F(FifoOutputTest, AFifoNobodyReadsIsGivenUpAfterAWaitWithOneLine) {
    const std::string fifo = Fifo();
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Run(Headless({"--dump-state", fifo}));
    // Opening a pipe for writing normally blocks until a reader comes, so without a limit in the
    // game this run would never end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(ErrorCount(outcome), 1u) << outcome.err;
    EXPECT_THAT(outcome.err,
                HasSubstr("cannot write the state dump " + fifo + ": nothing is reading it"));
}

TEST_F(FifoOutputTest, AnalyticsIntoAFifoNobodyReadsAreKeptInMemoryWithOneWarning) {
    const std::string fifo = Fifo();
    // The tap starts the level, which sends its first event.
    const Outcome outcome = Run({"--headless", "--prefs", Store(), "--analytics", fifo, "--script",
                                 Script("wait 2\ntap\nwait 2\n")});
    // Unlike a dump, analytics that cannot be delivered are no failure: status 0, a warning and no
    // error line.
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("analytics: nothing is reading " + fifo));
    EXPECT_EQ(ErrorCount(outcome), 0u) << outcome.err;
}

TEST_F(FifoOutputTest, AStopSignalEndsTheWaitForAReaderThatDoesNotRead) {
    const std::string fifo = Fifo();
    // A reader that never reads, with the smallest pipe: the picture fills it and the game
    // waits on it.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Opened without blocking, the reading end is ready before any writer exists, so the game
    // finds a reader at once.
    ASSERT_GE(reader, 0);
    ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    RunningProgram game(Headless({"--screenshot", fifo}), EnvironmentOverrides());
    pollfd ready{reader, POLLIN, 0};
    // Readable data proves the game has opened the pipe and begun the picture; a signal sent
    // earlier could hit the start-up instead.
    ASSERT_EQ(::poll(&ready, 1, 30000), 1) << "the game never wrote into the pipe";
    // Leaves the game time to fill the remaining space and block in its wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto signalled = std::chrono::steady_clock::now();
    game.Signal(SIGTERM);
    const Outcome outcome = game.Wait();
    ::close(reader);
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(3))
        << "the wait ended with the signal, not with its time limit";
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(ErrorCount(outcome), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("cannot write screenshot " + fifo + ": Interrupted"));
}

}  // namespace
}  // namespace e2e
