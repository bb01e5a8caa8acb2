// The browser's records and batches as JSON, read and written with nlohmann::json.
#include "engine/prefs/BrowserRecords.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceTransfer.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Converts preferences between the engine's typed values and the JSON that the browser's page
// exchanges with the game. Records come in as an object whose members each name their kind, and
// RecordValue checks them one by one; batches go out as arrays of key, kind and value, which
// Record builds. A malformed record is skipped, while a text over the size limit throws before it
// is parsed. An import fills a temporary store first, so a backup that ImportPreferences rejects
// yields no batch at all.
Json Record(const std::string& key, const PrefValue& value) {
    return std::visit(
        [&key](const auto& stored) {
            using Type = std::decay_t<decltype(stored)>;
            const char* kind = std::is_same_v<Type, int>     ? "int"
                               : std::is_same_v<Type, float> ? "float"
                                                             : "string";
            return Json::array({key, kind, stored});
        },
        value);
}

/// Whether `value` is a number that is a 32-bit int; a large unsigned one read as signed
/// would wrap around.
bool IsInt(const Json& value) {
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    // The parser stores non-negative integers as unsigned. 18446744073709551615 read as signed
    // would be -1 and pass the range check, so it is compared unsigned.
    return value.is_number_unsigned()
               ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
               : value.is_number_integer() && value.get<std::int64_t>() >= low &&
                     value.get<std::int64_t>() <= high;
}

/// The value of one record, `{"int": 1}` and the like; nothing for any other form.
std::optional<PrefValue> RecordValue(const Json& member) {
    // Exactly one member is required, since begin() below must point at something and a second
    // kind would be ambiguous.
    if (!member.is_object() || member.size() != 1) {
        return std::nullopt;
    }
    const std::string& kind = member.begin().key();
    const Json& value = member.begin().value();
    if (kind == "int" && IsInt(value)) {
        return static_cast<int>(value.get<std::int64_t>());
    }
    // Finiteness is tested after narrowing: 1e39 is a finite double but too large for a float.
    // Whole numbers are accepted too, so {"float": 2} reads as 2.0.
    if (kind == "float" && value.is_number() &&
        std::isfinite(static_cast<float>(value.get<double>()))) {
        return static_cast<float>(value.get<double>());
    }
    if (kind == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

std::string ShownMegabytes(std::size_t bytes) {
    // Room enough for the largest 64-bit size, "17592186044416.0 MB", which takes 19 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::vector<PreferenceEntry> ReadBrowserRecords(std::string_view records) {
    if (records.size() > kBrowserSaveBytes) {
        throw PreferenceTransferError("the saved game takes " + ShownMegabytes(records.size()) +
                                      ", more than the " + ShownMegabytes(kBrowserSaveBytes) +
                                      " the game loads");
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // takes the same path as valid JSON of another shape.
    const Json parsed = Json::parse(records, nullptr, false);
    std::vector<PreferenceEntry> entries;
    if (!parsed.is_object()) {
        Log::Warning("preferences: the browser's records are not an object; none were read");
        return entries;
    }
    entries.reserve(parsed.size());
    for (const auto& [key, member] : parsed.items()) {
        if (std::optional<PrefValue> value = RecordValue(member)) {
            entries.emplace_back(key, std::move(*value));
        } else {
            Log::Warning("preferences: left out the browser's record \"" + key +
                         "\": it is not an int, a finite float or a string");
        }
    }
    return entries;
}

void BrowserBatch::Put(std::string key, PrefValue value) {
    puts.emplace_back(std::move(key), std::move(value));
}

void BrowserBatch::Delete(std::string key) {
    deletions.push_back(std::move(key));
}

std::string BrowserBatch::Text() const {
    // A braced list of pairs that each start with a string becomes a JSON object. The explicit
    // arrays make an empty batch carry [] rather than null.
    Json batch = {{"clear", clear}, {"put", Json::array()}, {"delete", Json::array()}};
    for (const auto& [key, value] : puts) {
        batch["put"].push_back(Record(key, value));
    }
    for (const std::string& key : deletions) {
        batch["delete"].push_back(key);
    }
    return batch.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string BrowserImportBatch(std::string_view jsonText) {
    if (jsonText.size() > kBrowserSaveBytes) {
        throw PreferenceTransferError("the file is " + ShownMegabytes(jsonText.size()) +
                                      ", more than the " + ShownMegabytes(kBrowserSaveBytes) +
                                      " a saved game may take");
    }
    MemoryPreferenceStore imported;
    ImportPreferences(imported, jsonText);
    // Clearing first removes the keys that the backup does not have; puts alone would leave them
    // behind.
    BrowserBatch batch(true);
    // Entries() returns a vector of its own, so moving out of it leaves the store untouched.
    for (auto& [key, value] : imported.Entries()) {
        batch.Put(std::move(key), std::move(value));
    }
    return batch.Text();
}

}  // namespace engine
