// A failure while the game runs that the player hears about in one line: a script
// command that could not be done, a file that could not be written.
#pragma once

#include <stdexcept>

namespace danceclub {

class RunError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace danceclub
