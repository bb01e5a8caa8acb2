// The error for reaching an object through a reference that names none: a programming
// error, so it is a logic_error. The framework and the game throw this one too.
#pragma once

#include <stdexcept>

namespace engine {

class NullReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace engine
