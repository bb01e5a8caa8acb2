// SIGINT and SIGTERM end the game the orderly way: their handlers only set a flag the
// frame loop reads.
#pragma once

#include <signal.h>

namespace danceclub {

class StopSignals {
  public:
    /// Installs the handlers; the previous ones come back when this is destroyed.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// True once SIGINT or SIGTERM arrived while this was installed.
    bool Received() const;

  private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};

}  // namespace danceclub
