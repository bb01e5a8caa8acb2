// flock() rather than fcntl() locks: those belong to the process and go as soon as any of
// its descriptors of the file closes, which SQLite and the backup code do freely.
#include "engine/prefs/sqlite/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Holds an flock() on a file beside the store, and keeps two lines in that file: the holder's pid
// and an optional note. The constructor opens the file, takes the lock, and rewrites the pid while
// carrying over the note left by the last holder. A game that is refused reads the pid from the
// same file for its message. Note and SetNote read and replace the second line, and writing is
// skipped when the file could be opened only for reading.
constexpr std::size_t kMaxContent = 256;

std::string Reason(int error) {
    return std::error_code(error, std::system_category()).message();
}

std::string ReadAll(int descriptor) {
    std::string bytes(kMaxContent, '\0');
    const ssize_t count = ::pread(descriptor, bytes.data(), bytes.size(), 0);
    // A failed read and an empty file both give an empty string. A note whose line end lies beyond
    // kMaxContent is later taken as absent.
    bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return bytes;
}

/// The pid on the first line, or 0 when there is none (the holder has not written it yet).
long HolderPid(std::string_view content) {
    long pid = 0;
    const std::string_view line = content.substr(0, content.find('\n'));
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), pid);
    // The whole line must be a number: "4711" gives 4711, "47x" gives 0.
    return error == std::errc() && end == line.data() + line.size() ? pid : 0;
}

}  // namespace

std::filesystem::path StoreLock::FileOf(const std::filesystem::path& store) {
    std::error_code error;
    // Also works for a store that does not exist yet, resolving the part of the path that does.
    const std::filesystem::path file = std::filesystem::weakly_canonical(store, error);
    return (error ? store : file).string() + ".lock";
}

int StoreLock::OpenFile(const std::filesystem::path& store, bool& writable) {
    const std::filesystem::path name = FileOf(store);
    // No O_TRUNC, as the file may hold another game's pid and the note. O_CLOEXEC matters because
    // an inherited descriptor shares the lock and would keep it held in a child program.
    int descriptor = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    writable = descriptor >= 0;
    if (descriptor < 0 && errno == EACCES) {
        // Made by another user: a lock on a read-only descriptor still excludes.
        descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    // These three errors give -1 instead of an exception, and the lock is then simply not held.
    if (descriptor < 0 && errno != EACCES && errno != EROFS && errno != ENOENT) {
        throw PreferenceStoreError("preference store \"" + store.string() +
                                   "\": cannot make its lock file \"" + name.string() +
                                   "\": " + Reason(errno));
    }
    return descriptor;
}

// The member writable is declared before file, so its initializer runs first and does not
// overwrite what OpenFile stores in it.
StoreLock::StoreLock(const std::filesystem::path& store) : file(OpenFile(store, writable)) {
    if (!file.IsOpen()) {
        return;
    }
    const int descriptor = file.Get();
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved before ReadAll, whose pread may change errno.
        const int error = errno;
        const long pid = HolderPid(ReadAll(descriptor));
        if (error == EWOULDBLOCK) {
            throw StoreInUseError("this save is open in another game (pid " +
                                  (pid > 0 ? std::to_string(pid) : std::string("unknown")) + ")");
        }
        throw PreferenceStoreError("preference store \"" + store.string() + "\": cannot lock \"" +
                                   FileOf(store).string() + "\": " + Reason(error));
    }
    const std::optional<std::string> note = Note();
    Write(note ? *note : std::string());
}

std::optional<std::string> StoreLock::Note() const {
    if (!file.IsOpen()) {
        return std::nullopt;
    }
    const std::string content = ReadAll(file.Get());
    const std::size_t lineEnd = content.find('\n');
    if (lineEnd == std::string::npos) {
        return std::nullopt;
    }
    std::string note = content.substr(lineEnd + 1);
    const std::size_t noteEnd = note.find('\n');
    // A note without its line end was not written completely and is ignored: "4711\nabc\n" gives
    // "abc", "4711\nabc" gives nothing.
    if (noteEnd == std::string::npos || note.empty() || noteEnd == 0) {
        return std::nullopt;
    }
    note.resize(noteEnd);
    return note;
}

void StoreLock::SetNote(const std::string& note) {
    Write(note);
}

void StoreLock::Write(const std::string& note) {
    if (!writable) {
        return;
    }
    const std::string content =
        std::to_string(::getpid()) + "\n" + (note.empty() ? std::string() : note + "\n");
    // The pid first: a game refused reads it from there.
    if (::pwrite(file.Get(), content.data(), content.size(), 0) ==
        static_cast<ssize_t>(content.size())) {
        // Cuts off the rest of longer, earlier content. Writing "4712\n" over "4711\nabcdef\n"
        // would otherwise leave "abcdef" to be read as the note.
        [[maybe_unused]] const int ignored =
            ::ftruncate(file.Get(), static_cast<off_t>(content.size()));
    }
}

}  // namespace engine
