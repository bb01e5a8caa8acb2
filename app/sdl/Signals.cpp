// The stop flag and its handlers.
#include "app/sdl/Signals.h"

#include <atomic>
#include <csignal>

namespace danceclub {
namespace {

// Atomic rather than volatile: the data check reads it from a thread of its own.
std::atomic<bool> stopReceived{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnStopSignal(int) {
    stopReceived = true;
}

}  // namespace

StopSignals::StopSignals() {
    stopReceived = false;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool StopSignals::Received() const {
    return stopReceived;
}

}  // namespace danceclub
