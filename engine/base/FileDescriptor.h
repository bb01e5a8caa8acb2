// An open file descriptor that is closed however the scope that holds it ends.
#pragma once

#include <unistd.h>

namespace engine {

class FileDescriptor {
  public:
    /// Takes `number` from open() and the like; a negative one (a failed open) holds nothing.
    explicit FileDescriptor(int number) : number(number) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (number >= 0) {
            ::close(number);
        }
    }

    int Get() const { return number; }
    bool IsOpen() const { return number >= 0; }
    /// Closes it now and returns close()'s own result: after a write, an error there can mean
    /// the bytes never arrived.
    int Close() {
        const int result = ::close(number);
        number = -1;
        return result;
    }

  private:
    int number;
};

}  // namespace engine
