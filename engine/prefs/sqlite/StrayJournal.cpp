// Judging a leftover rollback journal from the two headers, before anything opens the store.
#include "engine/prefs/sqlite/StrayJournal.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/prefs/sqlite/SetAside.h"
#include "engine/prefs/sqlite/StoreCheck.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// What starts every journal that SQLite would play back.
constexpr std::string_view kJournalMagic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";

// Moves a rollback journal away from a store that keeps a write-ahead log, so that SQLite does not
// play it back into the store. SetAsideStrayJournal reads the start of both files with Head and
// acts when the journal has its magic bytes and IsLoggedStore accepts the store's header. In other
// cases both files stay untouched. It has to run before SQLite opens the store.
std::string Head(const fs::path& file, std::size_t size) {
    std::string bytes(size, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A missing or unreadable file ends up as an empty string, which fails both header tests.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

unsigned BigEndian(std::string_view bytes, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

/// True for the header of one of our stores that keeps a write-ahead log.
bool IsLoggedStore(std::string_view header) {
    constexpr std::size_t applicationIdAt = 68;
    // The size is tested first, since the indexing after it relies on a full header.
    return header.size() >= 100 && header.starts_with(std::string_view("SQLite format 3\0", 16)) &&
           header[18] == 2 && header[19] == 2 &&
           BigEndian(header, applicationIdAt) == static_cast<unsigned>(kApplicationId);
}

}  // namespace

void SetAsideStrayJournal(const fs::path& store) {
    std::error_code error;
    // Follows a link, so the journal is looked for beside the real file. A missing store keeps its
    // own path, and its empty header then ends the work below.
    const fs::path file = fs::exists(store, error) ? fs::canonical(store, error) : store;
    const fs::path journal = file.string() + "-journal";
    if (error || !fs::is_regular_file(journal, error) ||
        !Head(journal, kJournalMagic.size()).starts_with(kJournalMagic) ||
        !IsLoggedStore(Head(file, 100))) {
        return;
    }
    const fs::path aside = SetAsideName(journal, "rejected");
    const std::string reason =
        "the store keeps its changes in a write-ahead log, never in a "
        "journal: this one was made for another copy or another database";
    try {
        MoveAside(journal, aside);
    } catch (const fs::filesystem_error& failure) {
        // A journal that cannot be moved is an error, not a warning, so the caller does not go on
        // to open the store beside it.
        throw std::runtime_error("cannot set aside \"" + journal.string() +
                                 "\", which does not belong to it (" + reason +
                                 "): " + failure.code().message());
    }
    Log::Warning("preference store \"" + store.string() + "\": set aside \"" + journal.string() +
                 "\", which does not belong to it (" + reason + "), as \"" + aside.string() + "\"");
}

}  // namespace engine
