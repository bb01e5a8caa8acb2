// The engine's log: counting, stderr echo and listeners.
#include "engine/base/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Keeps one process-wide record of per-level counts, echo settings and listeners, which the static
// functions of Log reach through State(). A written line is counted first, then echoed to stderr
// if the settings let it, then handed to the listeners in the order they were added. LogCapture is
// one such listener, registered from its constructor until its destructor.
struct LogState {
    std::array<std::size_t, EnumCount<LogLevel>()> counts{};
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    int nextListenerId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    // Built on the first call, so a line logged while other statics are still being initialised
    // finds it ready.
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    ++state.counts[static_cast<std::size_t>(level)];
    // Levels compare in declaration order: with echoLevel at Warning, an Info line is counted and
    // delivered but not printed.
    if (state.echo && level >= state.echoLevel) {
        const std::string_view prefix = EnumName(level);
        // A string_view need not end in a null, so each length is passed as the precision.
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(prefix.size()), prefix.data(),
                     static_cast<int>(message.size()), message.data());
    }
    // A listener may remove itself; deliver over the list as it was.
    const std::size_t count = state.listeners.size();
    for (std::size_t i = 0; i < count && i < state.listeners.size(); ++i) {
        state.listeners[i].second(level, message);
    }
}

std::size_t Log::Count(LogLevel level) {
    return State().counts[static_cast<std::size_t>(level)];
}

void Log::ResetCounts() {
    State().counts = {};
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void Log::SetEchoLevel(LogLevel lowest) {
    State().echoLevel = lowest;
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    // Ids count up from 1 and are not reused after a removal.
    const int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture()
    : listenerId(Log::AddListener([this](LogLevel level, std::string_view text) {
          // Copies the text, since the view may not outlive the call.
          lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveListener(listenerId);
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t count = 0;
    for (const Line& line : lines) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const Line& line : lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
