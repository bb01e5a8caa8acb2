// Progression events: kept for the run, and written as JSON lines so that a
// session's progress can be read back after it ends.
#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {
namespace {

/// False for a FIFO nobody reads, which a stream would wait on for ever; opening it
/// without waiting tells.
bool Unblocked(const std::filesystem::path& path) {
    const int probe =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (probe < 0) {
        return errno != ENXIO;
    }
    ::close(probe);
    return true;
}

}  // namespace

void Analytics::SetOutput(std::optional<std::filesystem::path> path) {
    output.close();
    outputPath = std::move(path);
}

void Analytics::Initialize() {
    initialized = true;
}

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string name) {
    if (!initialized) {
        Log::Warning("analytics: \"" + name + "\" sent before the service started; dropped");
        return;
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    sent.push_back({status, std::move(name), std::chrono::duration<double>(sinceEpoch).count()});
    Append(sent.back());
}

void Analytics::Append(const ProgressionEvent& event) {
    if (!outputPath) {
        return;
    }
    if (!output.is_open()) {
        std::error_code ignored;
        std::filesystem::create_directories(outputPath->parent_path(), ignored);
        if (!Unblocked(*outputPath)) {
            Log::Warning("analytics: nothing is reading " + outputPath->string() +
                         "; events kept in memory only");
            outputPath.reset();
            return;
        }
        output.open(*outputPath, std::ios::app);
    }
    // Written in the order readers of the file expect: status, name, time.
    const nlohmann::ordered_json line = {{"status", std::string(EnumName(event.status))},
                                         {"name", event.name},
                                         {"time", event.time}};
    output << line.dump() << '\n' << std::flush;
    if (!output) {
        // The game goes on without the file; one line says why it stays empty.
        Log::Warning("analytics: cannot write " + outputPath->string() +
                     "; events kept in memory only");
        output.close();
        outputPath.reset();
    }
}

}  // namespace engine
