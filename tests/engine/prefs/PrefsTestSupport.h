// Shared by the preference tests: scratch folders, file bytes, a plain SQLite connection
// to look at or tamper with a store, and the second process (the prefs_child program).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace prefs_test {

/// Every prefs test works in a scratch folder of its own.
class TempFolder : public test_support::ScratchFolder {
  public:
    TempFolder() : ScratchFolder("prefs-test") {}
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A direct connection, for what the store itself would never do.
class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
        sqlite3_busy_timeout(db, 2000);
    }
    ~RawDatabase() { sqlite3_close(db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }

    long long QueryInt(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
        }
        const bool row = sqlite3_step(statement) == SQLITE_ROW;
        const long long value = row ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        if (!row) {
            throw std::runtime_error(sql + ": no row");
        }
        return value;
    }

  private:
    sqlite3* db = nullptr;
};

/// The prefs_child program running on a store file, its output read through a pipe.
class ChildProcess {
  public:
    /// `unprivilegedIn`: when given and running as root, the child drops to user nobody so
    /// that file permissions apply to it. It then runs a copy of the program placed in that
    /// folder, since the build folder may lie where nobody cannot enter.
    ChildProcess(std::initializer_list<std::string> arguments,
                 const std::filesystem::path& unprivilegedIn = {}) {
        const bool asUnprivileged = !unprivilegedIn.empty() && geteuid() == 0;
        std::filesystem::path program = PREFS_CHILD_PROGRAM;
        if (asUnprivileged) {
            program = CopyForNobody(program, unprivilegedIn);
        }
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        std::vector<std::string> words{program.string()};
        words.insert(words.end(), arguments);
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            if (asUnprivileged && (setgid(65534) != 0 || setuid(65534) != 0)) {
                _exit(126);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        output = fds[0];
        if (pid < 0) {
            close(output);
            throw std::runtime_error("fork failed");
        }
    }
    ~ChildProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            Wait();
        }
        close(output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Output until the child closes it, or until `limit` has passed.
    std::string Read(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::string text;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (ReadChunk(end, text)) {
        }
        return text;
    }

    /// The first output to arrive within `limit`; empty when none does.
    std::string ReadSome(std::chrono::milliseconds limit) {
        std::string text;
        ReadChunk(std::chrono::steady_clock::now() + limit, text);
        return text;
    }

    void Kill() { kill(pid, SIGKILL); }
    pid_t Pid() const { return pid; }

    /// The exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    /// A copy of `program` in `folder` that every user may read and run.
    static std::filesystem::path CopyForNobody(const std::filesystem::path& program,
                                               const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        const fs::path copy = folder / program.filename();
        fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        return copy;
    }

    /// Appends what one read gives before `end`; false once the time is up or output ended.
    bool ReadChunk(std::chrono::steady_clock::time_point end, std::string& text) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd ready{output, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    pid_t pid = -1;
    int output = -1;
};

}  // namespace prefs_test
