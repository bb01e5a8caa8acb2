// An Xvfb server of the test's own on a display number it picks itself, so that
// window tests run on machines without a desktop and never on the developer's.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace test_support {

class VirtualDisplay {
  public:
    /// Xvfb on the PATH, or empty when it is not installed.
    static std::filesystem::path Program() {
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin";
        for (std::size_t start = 0; start <= folders.size();) {
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            const std::filesystem::path candidate =
                std::filesystem::path(folders.substr(start, end - start)) / "Xvfb";
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            start = end + 1;
        }
        return {};
    }

    /// Starts Xvfb and waits until it accepts clients; throws std::runtime_error when it fails.
    VirtualDisplay() {
        const std::filesystem::path program = Program();
        if (program.empty()) {
            throw std::runtime_error("Xvfb is not installed");
        }
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2 failed");
        }
        // -displayfd: Xvfb takes the first free number and writes it once it is listening, so
        // tests running side by side never race for one.
        // -noreset: by default the server resets when its last client leaves, and refuses the
        // next window that opens meanwhile.
        std::vector<std::string> arguments{program.string(), "-displayfd", "3",   "-screen", "0",
                                           "1280x1024x24",   "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // dup2 onto itself would keep close-on-exec; the end must move off 3 first.
        if (ready[1] == 3) {
            ready[1] = fcntl(3, F_DUPFD_CLOEXEC, 4);
            close(3);
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        char c = 0;
        while (spawned == 0 && read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (spawned != 0 || number.empty()) {
            Stop();
            throw std::runtime_error("Xvfb did not start");
        }
        name = ":" + number;
    }
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// For DISPLAY: ":N".
    const std::string& Name() const { return name; }

    /// A display for this process's own SDL windows: started and named in DISPLAY, with SDL
    /// told to use X11; null when Xvfb is not installed.
    static std::unique_ptr<VirtualDisplay> ForSdlWindows() {
        if (Program().empty()) {
            return nullptr;
        }
        auto display = std::make_unique<VirtualDisplay>();
        setenv("DISPLAY", display->Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return display;
    }

  private:
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    pid_t pid = -1;
    std::string name;
};

}  // namespace test_support
