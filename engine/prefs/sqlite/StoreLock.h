// One game at a time on a store: an exclusive lock on a file beside it, held while the store
// is open and released by the kernel when the process ends, however it ends.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/FileDescriptor.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {

/// Another process has the store open; the message is "this save is open in another game
/// (pid N)".
class StoreInUseError final : public PreferenceStoreError {
  public:
    using PreferenceStoreError::PreferenceStoreError;
};

class StoreLock {
  public:
    /// The lock file of the store at `store`: "<file>.lock" beside the file a link leads to,
    /// so that every name of one store shares it.
    static std::filesystem::path FileOf(const std::filesystem::path& store);

    /// Takes the lock without waiting. Throws StoreInUseError while another holds it, and
    /// PreferenceStoreError when the lock file cannot be made or locked.
    explicit StoreLock(const std::filesystem::path& store);

    bool Held() const { return file.IsOpen(); }

    /// What the store noted for the next opening (the identity of its current log), or
    /// nothing when no note was made or the lock file cannot hold one.
    std::optional<std::string> Note() const;
    /// Replaces the note ("" clears it); a failure is ignored, the note being a further check
    /// only.
    void SetNote(const std::string& note);

  private:
    /// The lock file's descriptor, -1 where it cannot be made (a folder or disk that cannot
    /// be written, or nothing at all: opening the store itself then says why).
    static int OpenFile(const std::filesystem::path& store, bool& writable);
    /// The pid written after taking the lock; `note` follows on the next line.
    void Write(const std::string& note);

    bool writable = false;
    FileDescriptor file;
};

}  // namespace engine
