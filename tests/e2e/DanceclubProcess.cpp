// Process spawning over posix_spawn and pipes, and the scratch folder of a test.
#include "DanceclubProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts the game as a child process, gathers its standard output and error through two pipes and
// turns its end into an Outcome. The constructor spawns the child, ReadSome moves output into the
// outcome, and both WaitForError and Wait are loops around it. A descriptor of -1 marks a stream
// that has ended, and a pid of -1 a child already reaped, which is how the destructor knows what
// is left to clean up. WaitForError and Signal belong before Wait. The fixture's helpers wrap all
// this into one blocking call with a data folder of the test's own.
extern char** environ;

namespace e2e {
namespace {

/// The test program is build/<preset>/tests/test_e2e; the game is build/<preset>/danceclub.
std::filesystem::path ProgramPath() {
    // Starting from the test's own executable makes the result independent of the working
    // directory. The first parent_path drops the file name, the second the tests folder.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
           "danceclub";
}

// Reads errno, so it must be called before anything else can change it.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

std::vector<std::string> Outcome::ErrorLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

RunningProgram::RunningProgram(const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environmentOverrides) {
    int outFds[2];
    int errFds[2];
    if (pipe2(outFds, O_CLOEXEC) != 0 || pipe2(errFds, O_CLOEXEC) != 0) {
        Fail("pipe2");
    }
    outPipe = outFds[0];
    errPipe = errFds[0];

    const std::string program = ProgramPath().string();
    std::vector<std::string> argumentStrings{program};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into argumentStrings, which must not grow or change from here until the
    // spawn. The same holds for environmentStrings below.
    for (std::string& argument : argumentStrings) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> environmentStrings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        // The name keeps its equals sign, so that HOME=/a is replaced by an override HOME=/b but
        // not by HOMEPAGE=x.
        const std::string_view name = text.substr(0, text.find('=') + 1);
        bool overridden = false;
        for (const std::string& replacement : environmentOverrides) {
            overridden = overridden || replacement.starts_with(name);
        }
        if (!overridden) {
            environmentStrings.emplace_back(text);
        }
    }
    environmentStrings.insert(environmentStrings.end(), environmentOverrides.begin(),
                              environmentOverrides.end());
    std::vector<char*> envp;
    for (std::string& entry : environmentStrings) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copies; every other pipe end closes at exec.
    posix_spawn_file_actions_adddup2(&actions, outFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFds[1], STDERR_FILENO);
    // The stop signals must reach the game even when this test runs with them blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The mask is taken while the set is still empty, so the child starts with no signal blocked.
    // Only then is the set filled for the default actions; the other order would block both stop
    // signals.
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copies of the writing ends, or the pipes would never report
    // their end and Wait would hang.
    close(outFds[1]);
    close(errFds[1]);
    // posix_spawn returns its error code instead of setting errno, which Fail reads.
    if (spawned != 0) {
        errno = spawned;
        Fail("cannot start " + program);
    }
}

RunningProgram::~RunningProgram() {
    // A pid above zero means that Wait never finished, for example after a failed check. The child
    // is killed and then reaped, so that it neither runs on nor stays a zombie.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (int fd : {outPipe, errPipe}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

// Blocks until either stream has something, then reads at most 4096 bytes from each ready one.
// Returns false once both have ended. Watching both together keeps the game from stalling on a
// full pipe that nobody empties.
bool RunningProgram::ReadSome() {
    pollfd fds[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
    std::string* into[2] = {&outcome.out, &outcome.err};
    int* owners[2] = {&outPipe, &errPipe};
    if (outPipe < 0 && errPipe < 0) {
        return false;
    }
    // After an interrupted poll the revents are still zero, so the loop below skips both streams
    // and the caller simply tries again.
    if (poll(fds, 2, -1) < 0 && errno != EINTR) {
        Fail("poll");
    }
    for (int i = 0; i < 2; ++i) {
        // Any event counts, not just POLLIN: a closed pipe may report a hang-up alone, and the
        // read then returns 0 and retires the descriptor.
        if (fds[i].fd < 0 || fds[i].revents == 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
        if (count > 0) {
            into[i]->append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            close(fds[i].fd);
            *owners[i] = -1;
        }
    }
    return outPipe >= 0 || errPipe >= 0;
}

// Searches what has already been gathered before reading more, so a fragment that arrived earlier
// is found at once. False means that both streams ended without it.
bool RunningProgram::WaitForError(std::string_view fragment) {
    while (outcome.err.find(fragment) == std::string::npos) {
        if (!ReadSome()) {
            return false;
        }
    }
    return true;
}

void RunningProgram::Signal(int signal) {
    if (kill(pid, signal) != 0) {
        Fail("kill");
    }
}

Outcome RunningProgram::Wait() {
    // Output is drained before the wait, as a child blocked on a full pipe would never exit.
    while (ReadSome()) {
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        Fail("waitpid");
    }
    pid = -1;
    // Death by a signal is reported the way shells do it: SIGTERM, number 15, gives 143.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

std::vector<std::string> DanceclubTest::EnvironmentOverrides() const {
    // A run that forgets --prefs must never reach the player's own saved game.
    return {"XDG_DATA_HOME=" + Path("xdg").string()};
}

Outcome DanceclubTest::Run(const std::vector<std::string>& arguments) const {
    return RunWith({}, arguments);
}

Outcome DanceclubTest::RunWith(const std::vector<std::string>& environment,
                               const std::vector<std::string>& arguments) const {
    std::vector<std::string> overrides = EnvironmentOverrides();
    overrides.insert(overrides.end(), environment.begin(), environment.end());
    return RunningProgram(arguments, overrides).Wait();
}

nlohmann::json DanceclubTest::DumpAfter(std::vector<std::string> arguments) const {
    const std::filesystem::path dump = Path("exit-dump.json");
    // A dump left by an earlier call must not pass for this run's; if the game writes none, the
    // result is a null JSON value.
    std::filesystem::remove(dump);
    arguments.insert(arguments.end(), {"--dump-state", dump.string()});
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return std::filesystem::exists(dump) ? ReadJson(dump) : nlohmann::json();
}

void DanceclubTest::WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // game started next reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string DanceclubTest::ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json DanceclubTest::ReadJson(const std::filesystem::path& file) {
    // A file that cannot be opened reads as empty text, which makes parse throw.
    return nlohmann::json::parse(ReadText(file));
}

std::filesystem::path DanceclubTest::SourceData() {
    return DANCECLUB_SOURCE_DATA_DIR;
}

}  // namespace e2e
