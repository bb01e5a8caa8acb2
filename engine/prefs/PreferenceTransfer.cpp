// Save backups as JSON: export, a checked import that replaces everything, and reset.
#include "engine/prefs/PreferenceTransfer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/prefs/Utf8Text.h"

namespace engine {
namespace {

using Json = nlohmann::json;

/// nlohmann's messages start with "[json.exception.name.id] "; the rest reads on its own.
std::string WithoutPrefix(const std::exception& error) {
    const std::string_view message = error.what();
    const std::size_t end = message.find("] ");
    return std::string(end == std::string_view::npos ? message : message.substr(end + 2));
}

/// The double to write for `value`: its shortest decimal form when that reads back as the
/// same float (0.1f is written 0.1, not 0.10000000149011612), else the exact value.
double ExportedFloat(float value) {
    char text[64];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    const auto parsed = std::from_chars(text, printed.ptr, shortest);
    const bool same = printed.ec == std::errc() && parsed.ec == std::errc() &&
                      static_cast<float>(shortest) == value;
    return same ? shortest : static_cast<double>(value);
}

[[noreturn]] void Refuse(const std::string& key, std::string_view reason) {
    throw PreferenceTransferError("entry \"" + key + "\": " + std::string(reason));
}

/// Text that is not UTF-8 cannot be a JSON string, so it travels as `{"hex": "..."}`.
Json HexMember(std::string_view bytes) {
    return {{"hex", HexBytes(bytes)}};
}

std::optional<std::string> FromHexMember(const Json& member) {
    if (!member.is_object() || member.size() != 1 || !member.contains("hex") ||
        !member["hex"].is_string()) {
        return std::nullopt;
    }
    return BytesFromHex(member["hex"].get<std::string>());
}

/// The stored key of a backup entry: its name, or the bytes of its "key" member, which an
/// export adds for a key that is not UTF-8.
std::string CheckedKey(const std::string& name, const Json& member) {
    if (!member.is_object() || !member.contains("key")) {
        return name;
    }
    std::optional<std::string> key = FromHexMember(member["key"]);
    if (!key) {
        Refuse(name, R"("key" is not {"hex": "..."} with the key's bytes)");
    }
    return std::move(*key);
}

PrefValue CheckedValue(const std::string& key, const Json& member) {
    const std::size_t kinds = member.is_object() ? member.size() - member.count("key") : 0;
    if (kinds != 1) {
        Refuse(key, R"(must be an object with exactly one of "int", "float" or "string")");
    }
    const auto entry = member.begin().key() == "key" ? std::next(member.begin()) : member.begin();
    const std::string& kind = entry.key();
    const Json& value = entry.value();
    if (kind == "int") {
        constexpr std::int64_t low = std::numeric_limits<int>::min();
        constexpr std::int64_t high = std::numeric_limits<int>::max();
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                              : value.is_number_integer() && value.get<std::int64_t>() >= low &&
                                    value.get<std::int64_t>() <= high;
        if (!fits) {
            Refuse(key, R"("int" is not a 32-bit integer)");
        }
        return static_cast<int>(value.get<std::int64_t>());
    }
    if (kind == "float") {
        // Beyond the float range the conversion gives infinity, refused with the rest.
        const float number = value.is_number() ? static_cast<float>(value.get<double>()) : 0;
        if (!value.is_number() || !std::isfinite(number)) {
            Refuse(key, R"("float" is not a finite 32-bit number)");
        }
        return number;
    }
    if (kind == "string") {
        if (value.is_string()) {
            return value.get<std::string>();
        }
        if (!value.is_object()) {
            Refuse(key, R"("string" is not a string)");
        }
        std::optional<std::string> bytes = FromHexMember(value);
        if (!bytes) {
            Refuse(key, R"("string" is neither a string nor {"hex": "..."} with its bytes)");
        }
        return std::move(*bytes);
    }
    Refuse(key, "unknown kind \"" + kind + "\"");
}

std::vector<PreferenceEntry> CheckedBackup(std::string_view jsonText) {
    // Parsing keeps only the last of repeated keys; a backup that repeats one is refused
    // instead of guessing which was meant.
    std::set<std::string> seen;
    std::string repeated;
    const Json::parser_callback_t noteKeys = [&](int depth, Json::parse_event_t event,
                                                 Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key && repeated.empty() &&
            !seen.insert(parsed.get<std::string>()).second) {
            repeated = parsed.get<std::string>();
        }
        return true;
    };
    Json backup;
    try {
        backup = Json::parse(jsonText, noteKeys);
    } catch (const Json::exception& error) {
        // Besides syntax errors, a number beyond the range of a double.
        throw PreferenceTransferError("not valid JSON: " + WithoutPrefix(error));
    }
    if (!backup.is_object()) {
        throw PreferenceTransferError("the backup is not a JSON object of entries");
    }
    if (!repeated.empty()) {
        Refuse(repeated, "appears more than once");
    }
    std::vector<PreferenceEntry> entries;
    entries.reserve(backup.size());
    std::set<std::string> keys;
    for (const auto& [name, member] : backup.items()) {
        std::string key = CheckedKey(name, member);
        if (!keys.insert(key).second) {
            Refuse(ShownText(key), "appears more than once");
        }
        PrefValue value = CheckedValue(name, member);
        entries.emplace_back(std::move(key), std::move(value));
    }
    return entries;
}

/// The entry of `value` in a backup; nothing for a value that is left out.
std::optional<Json> ExportedEntry(const std::string& key, const PrefValue& value) {
    return std::visit(
        [&key](const auto& stored) -> std::optional<Json> {
            using Type = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<Type, float>) {
                if (!std::isfinite(stored)) {
                    Log::Warning("preferences: left \"" + ShownText(key) +
                                 "\" out of the export: it holds a non-finite float");
                    return std::nullopt;
                }
                return Json{{"float", ExportedFloat(stored)}};
            } else if constexpr (std::is_same_v<Type, int>) {
                return Json{{"int", stored}};
            } else {
                return Json{{"string", IsUtf8(stored) ? Json(stored) : HexMember(stored)}};
            }
        },
        value);
}

}  // namespace

std::string ExportPreferences(const PreferenceStore& store) {
    Json backup = Json::object();
    std::vector<std::pair<std::string, Json>> strayKeyed;
    for (const auto& [key, value] : store.Entries()) {
        std::optional<Json> entry = ExportedEntry(key, value);
        if (!entry) {
            continue;
        }
        if (IsUtf8(key)) {
            backup[key] = std::move(*entry);
        } else {
            (*entry)["key"] = HexMember(key);
            strayKeyed.emplace_back(key, std::move(*entry));
        }
    }
    // Shown names come last so that none can take the name of a real key; the "key" member
    // is what an import reads.
    for (auto& [key, entry] : strayKeyed) {
        const std::string name =
            FreeShownName(key, [&](const std::string& shown) { return backup.contains(shown); });
        backup[name] = std::move(entry);
    }
    return backup.dump(2) + "\n";
}

void ImportPreferences(PreferenceStore& store, std::string_view jsonText) {
    const std::vector<PreferenceEntry> entries = CheckedBackup(jsonText);
    store.DeleteAll();
    for (const auto& [key, value] : entries) {
        std::visit(
            [&store, &key = key](const auto& stored) {
                using Type = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<Type, int>) {
                    store.SetInt(key, stored);
                } else if constexpr (std::is_same_v<Type, float>) {
                    store.SetFloat(key, stored);
                } else {
                    store.SetString(key, stored);
                }
            },
            value);
    }
    store.Flush();
}

void ResetPreferences(PreferenceStore& store) {
    store.DeleteAll();
    store.Flush();
}

}  // namespace engine
