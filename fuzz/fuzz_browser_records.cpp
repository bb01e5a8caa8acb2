// The browser's save: any text is either records the game loads, which come back the same
// through the page's writes, or too long; and either an import whose records load as the
// backup's entries, or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/prefs/BrowserRecords.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/Utf8Text.h"

namespace {

using Json = nlohmann::json;
using Entries = std::vector<engine::PreferenceEntry>;

/// What the page hands the game after storing `batch` in an empty database.
std::string PageRecords(const std::string& batch) {
    const Json written = Json::parse(batch);
    Json records = Json::object();
    for (const Json& put : written.at("put")) {
        records[put.at(0).get<std::string>()] = Json{{put.at(1).get<std::string>(), put.at(2)}};
    }
    return records.dump();
}

/// The entries the game loads from `records`; nothing when it refuses them as too long,
/// which it must exactly when they are.
std::optional<Entries> Loaded(std::string_view records) {
    try {
        Entries entries = engine::ReadBrowserRecords(records);
        if (records.size() > engine::kBrowserSaveBytes) {
            std::abort();
        }
        return entries;
    } catch (const engine::PreferenceTransferError&) {
        if (records.size() <= engine::kBrowserSaveBytes) {
            std::abort();
        }
        return std::nullopt;
    }
}

std::string BatchOf(const Entries& entries) {
    engine::BrowserBatch batch(true);
    for (const auto& [key, value] : entries) {
        batch.Put(key, value);
    }
    return batch.Text();
}

bool AllUtf8(const Entries& entries) {
    for (const auto& [key, value] : entries) {
        const auto* text = std::get_if<std::string>(&value);
        if (!engine::IsUtf8(key) || (text && !engine::IsUtf8(*text))) {
            return false;
        }
    }
    return true;
}

void CheckRecords(std::string_view text) {
    const std::optional<Entries> entries = Loaded(text);
    if (!entries) {
        return;
    }
    // Written anew, numbers may take more room than they did: only what loads must match.
    const std::optional<Entries> again = Loaded(PageRecords(BatchOf(*entries)));
    if (again && again != entries) {
        std::abort();
    }
}

void CheckImport(std::string_view text) {
    std::string batch;
    try {
        batch = engine::BrowserImportBatch(text);
    } catch (const engine::PreferenceTransferError&) {
        return;
    }
    engine::MemoryPreferenceStore imported;
    engine::ImportPreferences(imported, text);
    const Entries expected = imported.Entries();
    const std::optional<Entries> loaded = Loaded(PageRecords(batch));
    // Text that is not UTF-8 reaches the page with its bad bytes replaced.
    if (loaded && (AllUtf8(expected) ? *loaded != expected
                                     : !AllUtf8(*loaded) || loaded->size() > expected.size())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEchoToStderr(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRecords(text);
    CheckImport(text);
    return 0;
}
