// Play scripts: one command a line, checked whole before the game starts, then played
// through the frame loop (see README, "Play scripts").
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

namespace danceclub {

class FrameLoop;
class StateDump;
struct ScriptCommand;

/// A script that cannot be read or has a malformed line: "FILE:LINE: what is wrong".
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// What a command may act on.
struct ScriptContext {
    engine::Engine& engine;
    FrameLoop& frames;
    const StateDump& dump;
};

/// A command's arguments, already checked against its usage.
class ScriptArguments {
  public:
    using Value = std::variant<double, std::uint64_t, std::string>;

    explicit ScriptArguments(std::vector<Value> values) : values(std::move(values)) {}
    std::size_t Size() const { return values.size(); }
    double Number(std::size_t index) const { return std::get<double>(values.at(index)); }
    std::uint64_t Count(std::size_t index) const {
        return std::get<std::uint64_t>(values.at(index));
    }
    const std::string& Text(std::size_t index) const {
        return std::get<std::string>(values.at(index));
    }

  private:
    std::vector<Value> values;
};

class Script {
  public:
    /// The largest script read, as for data files.
    static constexpr std::size_t maxBytes = 4 * 1024 * 1024;

    /// Reads and checks every line; throws ScriptError, also for a folder, anything but a
    /// regular file (a FIFO, a device) and a file larger than maxBytes.
    static Script Load(const std::filesystem::path& file);
    /// Checks every line of a script's text; `fileName` names it in the errors. A UTF-8
    /// byte-order mark at the start is skipped. Throws ScriptError.
    static Script Parse(std::string_view text, const std::string& fileName);

    /// Plays the commands in order until the last, a quit or the frame loop stopping. A
    /// command that fails writes one error line; with `stopOnFailure` the rest is skipped.
    /// Returns false when some command failed.
    bool Play(ScriptContext& context, bool stopOnFailure) const;

  private:
    struct Line {
        const ScriptCommand* command;
        ScriptArguments arguments;
        int number;
    };

    std::string fileName;
    std::vector<Line> lines;
};

}  // namespace danceclub
