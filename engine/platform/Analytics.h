// The analytics layer: progression events (a level started, failed or was
// completed) kept for the run and appended, one JSON line each, to a file.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EnumNames.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

constexpr std::string_view EnumNameOf(ProgressionStatus value) {
    switch (value) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return {};
}

struct ProgressionEvent {
    ProgressionStatus status;
    std::string name;
    /// Seconds since the Unix epoch, as analytics services count time.
    double time;
};

class Analytics {
  public:
    /// Events are appended to `path` from now on; none: kept in memory only.
    void SetOutput(std::optional<std::filesystem::path> path);
    /// The service's start; events sent before it are refused, as no service would take them.
    void Initialize();

    void NewProgressionEvent(ProgressionStatus status, std::string name);
    const std::vector<ProgressionEvent>& Sent() const { return sent; }

  private:
    void Append(const ProgressionEvent& event);

    std::optional<std::filesystem::path> outputPath;
    std::ofstream output;
    std::vector<ProgressionEvent> sent;
    bool initialized = false;
};

}  // namespace engine
