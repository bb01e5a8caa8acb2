// The temporary file gets a unique name from mkstemp, so two runs writing the same
// name cannot mix their bytes, and it takes the mode a new file would have. It is synced
// before the rename and the folder after it, so a power cut leaves the old file or the new.
#include "engine/base/OutputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/FileDescriptor.h"

namespace engine {
namespace {

/// Links are followed this many times at most, as the kernel does.
constexpr int kMaxLinks = 40;

/// How long a FIFO may wait for a reader, or keep a write waiting without taking a byte.
constexpr int kOutputWaitMs = 5000;

std::string Reason(int error) {
    return std::error_code(error, std::system_category()).message();
}

/// Writes all of `bytes`; the errno of the first failed write, or 0. A descriptor that
/// would block (a FIFO or device opened non-blocking) is waited for, ETIMEDOUT after
/// kOutputWaitMs without progress, EINTR as soon as a signal arrives (a stop signal: the
/// run ends the orderly way rather than wait for the reader).
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{descriptor, POLLOUT, 0};
            const int count = ::poll(&ready, 1, kOutputWaitMs);
            if (count < 0) {
                return errno;
            }
            if (count == 0) {
                return ETIMEDOUT;
            }
            continue;
        }
        if (written < 0) {
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

/// The file the name finally points at; a dangling link gives the missing target.
std::filesystem::path FollowLinks(std::filesystem::path path, const std::string& failure) {
    for (int hops = 0;; ++hops) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (status.type() != std::filesystem::file_type::symlink) {
            return path;
        }
        if (hops == kMaxLinks) {
            throw OutputFileError(failure + Reason(ELOOP));
        }
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            throw OutputFileError(failure + error.message());
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

/// Opens a FIFO or device for writing without blocking: a FIFO with no reader yet is tried
/// again for kOutputWaitMs, and a signal ends the wait at once (errno EINTR).
int OpenWithoutBlocking(const std::filesystem::path& target) {
    constexpr int pauseMs = 20;
    for (int waited = 0;; waited += pauseMs) {
        const int descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (descriptor >= 0 || errno != ENXIO || waited >= kOutputWaitMs) {
            return descriptor;
        }
        // Unlike a sleep, poll is never restarted after a signal.
        if (::poll(nullptr, 0, pauseMs) < 0) {
            return -1;
        }
    }
}

void WriteDirectly(const std::filesystem::path& target, std::string_view bytes,
                   const std::string& failure) {
    FileDescriptor file(OpenWithoutBlocking(target));
    if (!file.IsOpen()) {
        throw OutputFileError(
            failure + (errno == ENXIO ? std::string("nothing is reading it") : Reason(errno)));
    }
    if (const int error = WriteAll(file.Get(), bytes)) {
        throw OutputFileError(failure + Reason(error));
    }
    if (file.Close() != 0) {
        throw OutputFileError(failure + Reason(errno));
    }
}

void WriteAndRename(const std::filesystem::path& target, std::string_view bytes,
                    const std::string& failure) {
    const std::string pattern = target.string() + ".partial-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.IsOpen()) {
        throw OutputFileError(failure + Reason(errno));
    }
    const auto fail = [&](int error) {
        ::unlink(name.data());
        return OutputFileError(failure + Reason(error));
    };
    // mkstemp makes the file private; a dump or a picture is as readable as any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(file.Get(), 0666 & ~mask) != 0) {
        throw fail(errno);
    }
    if (const int error = WriteAll(file.Get(), bytes)) {
        throw fail(error);
    }
    // On the disk before its name is: renamed first, a power cut could leave it empty.
    if (::fsync(file.Get()) != 0) {
        throw fail(errno);
    }
    if (file.Close() != 0) {
        throw fail(errno);
    }
    if (::rename(name.data(), target.c_str()) != 0) {
        throw fail(errno);
    }
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen() || ::fsync(directory.Get()) != 0) {
        throw OutputFileError(failure +
                              "written, but its folder could not be synced: " + Reason(errno));
    }
}

}  // namespace

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                     std::string_view what) {
    const std::string failure = "cannot write " + std::string(what) + " " + path.string() + ": ";
    if (path == "-") {
        if (const int error = WriteAll(STDOUT_FILENO, bytes)) {
            throw OutputFileError(failure + Reason(error));
        }
        return;
    }
    const std::filesystem::path target = FollowLinks(path, failure);
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) {
            throw OutputFileError(failure + Reason(EISDIR));
        }
        WriteDirectly(target, bytes, failure);
        return;
    }
    WriteAndRename(target, bytes, failure);
}

}  // namespace engine
