// Telling files, folders, devices and dangling links apart at the store's path.
#include "engine/prefs/sqlite/StoreFileCheck.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/prefs/sqlite/SqliteConnection.h"
#include "engine/prefs/sqlite/StoreCheck.h"

namespace engine {
namespace {

// Judges what lies at a store's path before the store is opened for use. InspectStoreFile sorts
// the path by file status alone, without reading contents. FileAloneProblem then looks inside a
// non-empty file: CutShort compares its size with the raw header, and after that SQLite opens it
// for IsEmptyDatabase and StoreProblem. OnReadOnlyDisk is independent of both and asks about the
// disk.
unsigned BigEndian(const std::string& bytes, std::size_t at, std::size_t count) {
    unsigned value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The cast keeps bytes of 0x80 and above from being sign-extended. The bytes 0x10 0x00
        // give 0x10, then 0x1000, which is 4096.
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

/// Reading past the end gives SQLite zeros, which can pass for data: a file cut by a few
/// bytes would open with its last values quietly changed.
std::optional<std::string> CutShort(const std::filesystem::path& path) {
    // Filled with zeros, so a shorter file leaves zeros behind its last byte instead of a shorter
    // string, and the fixed offsets below stay in range.
    std::string header(100, '\0');
    std::ifstream(path, std::ios::binary).read(header.data(), 100);
    if (header.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) {
        return std::nullopt;
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size < header.size()) {
        return "damaged (cut short: " + std::to_string(size) + " bytes, inside its header)";
    }
    // The field has two bytes and cannot hold 65536, which the format stores as 1.
    const unsigned pageSize = BigEndian(header, 16, 2) == 1 ? 65536 : BigEndian(header, 16, 2);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 5000 & 4999
    // is not.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        // Not a header SQLite reads; it says so.
        return std::nullopt;
    }
    // The page count is only kept when the change counter equals "version valid for".
    const bool countKept = BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
    // Widened before multiplying, as 32 bits would overflow from 4 GiB on. With 10 pages of 4096
    // bytes, 40960 are expected, and a file of 40000 is reported; a longer file passes.
    const std::uintmax_t expected =
        static_cast<std::uintmax_t>(BigEndian(header, 28, 4)) * pageSize;
    if (!countKept || error || size >= expected) {
        return std::nullopt;
    }
    return "damaged (cut short: " + std::to_string(size) + " bytes of the " +
           std::to_string(expected) + " its header gives)";
}

// A failing query counts as not empty, which leaves it to StoreProblem to name the cause.
bool IsEmptyDatabase(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(database,
                           "SELECT (SELECT count(*) FROM sqlite_master) = 0 AND "
                           "(SELECT application_id FROM pragma_application_id) = 0 AND "
                           "(SELECT user_version FROM pragma_user_version) = 0",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        empty = sqlite3_column_int(statement, 0) == 1;
    }
    sqlite3_finalize(statement);
    return empty;
}

}  // namespace

StoreFile InspectStoreFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The link itself is looked at first and its target afterwards; the target's status alone
    // would make a dangling link look like a missing file.
    const fs::file_status link = fs::symlink_status(path, error);
    if (!fs::exists(link)) {
        return {StoreFileKind::Missing, {}};
    }
    const fs::file_status target = fs::status(path, error);
    if (fs::is_symlink(link) && !fs::exists(target)) {
        const fs::path pointsTo = fs::read_symlink(path, error);
        return {StoreFileKind::Unusable,
                "is a link to \"" + pointsTo.string() + "\", which does not exist"};
    }
    if (fs::is_directory(target)) {
        return {StoreFileKind::Unusable, "is a folder, not a store file"};
    }
    if (!fs::is_regular_file(target)) {
        return {StoreFileKind::Unusable, "is not a regular file"};
    }
    struct stat owner {};
    // Whoever runs the game, a link never leads its saves into someone else's file.
    if (fs::is_symlink(link) && ::stat(path.c_str(), &owner) == 0 && owner.st_uid != ::geteuid()) {
        return {StoreFileKind::Unusable, "is a link to \"" +
                                             fs::read_symlink(path, error).string() +
                                             "\", a file of another user"};
    }
    const std::uintmax_t size = fs::file_size(path, error);
    // When the size cannot be read, the file counts as File, so that opening it reports the
    // reason.
    return {!error && size == 0 ? StoreFileKind::Empty : StoreFileKind::File, {}};
}

bool OnReadOnlyDisk(const std::filesystem::path& path) {
    std::error_code error;
    // Made absolute so that a relative name has parents to climb.
    std::filesystem::path existing = std::filesystem::absolute(path, error);
    // The root is its own parent, which ends the climb there at the latest.
    while (!existing.empty() && !std::filesystem::exists(existing, error) &&
           existing != existing.parent_path()) {
        existing = existing.parent_path();
    }
    struct statvfs disk {};
    return statvfs(existing.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
}

std::optional<std::string> FileAloneProblem(const std::filesystem::path& path) {
    // Comes before SQLite, which would read the missing end as zeros.
    if (std::optional<std::string> cut = CutShort(path)) {
        return cut;
    }
    const Connection alone = OpenFileAlone(path);
    if (!alone || IsEmptyDatabase(alone.get())) {
        return std::nullopt;
    }
    return StoreProblem(alone.get());
}

}  // namespace engine
