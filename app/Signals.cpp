// The stop flag and its handlers.
#include "app/Signals.h"

#include <csignal>

namespace danceclub {
namespace {

// One flag for the whole process links the signal handler to StopSignals. Construction clears it
// and installs the handler for both signals, Received polls it, and destruction restores the
// handlers that were there before.
volatile std::sig_atomic_t stopReceived = 0;

// Setting a volatile sig_atomic_t is among the few things a signal handler may do.
extern "C" void OnStopSignal(int) {
    stopReceived = 1;
}

}  // namespace

StopSignals::StopSignals() {
    stopReceived = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted carry on, so a stop is noticed by polling
    // Received.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool StopSignals::Received() const {
    return stopReceived != 0;
}

}  // namespace danceclub
