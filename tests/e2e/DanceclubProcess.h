// Runs the built danceclub program as a separate process, with its own scratch folder,
// and reads back what it printed and how it ended.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/ScratchFolder.h"

namespace e2e {

struct Outcome {
    /// The exit status, or 128 + the signal that ended the process.
    int status = -1;
    std::string out;
    std::string err;

    std::vector<std::string> ErrorLines() const;
};

/// The program started with `arguments`, stdout and stderr captured through pipes.
class RunningProgram {
  public:
    RunningProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environmentOverrides);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Reads the output until stderr contains `fragment`; false if the program ended first.
    bool WaitForError(std::string_view fragment);
    void Signal(int signal);
    /// Reads everything until the program ends.
    Outcome Wait();

  private:
    /// Reads what is ready; false once both pipes are closed.
    bool ReadSome();

    pid_t pid = -1;
    int outPipe = -1;
    int errPipe = -1;
    Outcome outcome;
};

/// Each test gets a fresh scratch folder; the program's default store lives inside it too.
class DanceclubTest : public ::testing::Test {
  protected:
    std::filesystem::path Path(const std::string& name) const { return scratch / name; }
    /// A store file in the scratch folder, for --prefs.
    std::string Store() const { return Path("prefs.sqlite3").string(); }

    Outcome Run(const std::vector<std::string>& arguments) const;
    /// Run with more environment variables set ("NAME=value").
    Outcome RunWith(const std::vector<std::string>& environment,
                    const std::vector<std::string>& arguments) const;
    std::vector<std::string> EnvironmentOverrides() const;

    /// The state dump a run of `arguments` writes at exit; fails the test when the run fails.
    nlohmann::json DumpAfter(std::vector<std::string> arguments) const;

    static void WriteText(const std::filesystem::path& file, const std::string& text);
    static std::string ReadText(const std::filesystem::path& file);
    static nlohmann::json ReadJson(const std::filesystem::path& file);
    static std::filesystem::path SourceData();

  private:
    test_support::ScratchFolder scratch{"danceclub-e2e"};
};

}  // namespace e2e
