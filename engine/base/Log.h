// The engine's log: plain text lines at three levels, counted, written to stderr
// and to any listeners (tests capture lines through a listener).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EnumNames.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The word that opens a line of the level on stderr.
constexpr std::string_view EnumNameOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return {};
}

class Log {
  public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Lines written at `level` since start-up or the last ResetCounts().
    static std::size_t Count(LogLevel level);
    static void ResetCounts();

    /// When false, lines are only counted and passed to listeners (quiet tests).
    static void SetEchoToStderr(bool echo);
    /// Lines at a level below this are not echoed to stderr (still counted and passed on).
    static void SetEchoLevel(LogLevel lowest);

    /// Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

/// Collects every line written while it lives; the tool tests use to read the log.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines; }
    std::size_t Count(LogLevel level) const;
    /// True when some line at `level` contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;

  private:
    std::vector<Line> lines;
    int listenerId;
};

}  // namespace engine
