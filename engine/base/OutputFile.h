// Writing a file the player named on the command line or in a script (a state dump, a
// screenshot): whole or not at all, and never replacing what the name points at.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace engine {

/// A file that could not be written; the message names it and says why.
class OutputFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Writes `bytes` to `path`. "-" is standard output. A symbolic link is followed to its
/// target. A target that is not a regular file (a FIFO, a character device) is written
/// directly, waiting 5 s at most for a reader and for each write to make progress, and
/// not at all once a signal arrives; a regular or missing one is written to a
/// temporary file beside it, every write, the sync and the close checked, then renamed over
/// it and the folder synced, so a reader, even after a power cut, sees the old file or the
/// whole new one.
/// Throws OutputFileError "cannot write `what` PATH: reason", leaving no temporary file.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                     std::string_view what);

}  // namespace engine
