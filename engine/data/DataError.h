// The error of a data file that cannot be loaded: one line naming the file, the
// object and the field.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
