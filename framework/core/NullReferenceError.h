// The framework's error for using a missing object, or an object of another kind
// than the code relies on: a programming error, so it is a logic_error.
#pragma once

#include <stdexcept>

namespace VX {

class NullReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace VX
