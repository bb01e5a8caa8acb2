// Save backups as JSON: export, a checked import that replaces everything, and reset.
#include "engine/prefs/PreferenceTransfer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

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

PrefValue CheckedValue(const std::string& key, const Json& member) {
    if (!member.is_object() || member.size() != 1) {
        Refuse(key, R"(must be an object with exactly one of "int", "float" or "string")");
    }
    const std::string& kind = member.begin().key();
    const Json& value = member.begin().value();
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
        if (!value.is_string()) {
            Refuse(key, R"("string" is not a string)");
        }
        return value.get<std::string>();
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
    for (const auto& [key, member] : backup.items()) {
        entries.emplace_back(key, CheckedValue(key, member));
    }
    return entries;
}

}  // namespace

std::string ExportPreferences(const PreferenceStore& store) {
    Json backup = Json::object();
    for (const auto& [key, value] : store.Entries()) {
        std::visit(
            [&backup, &key = key](const auto& stored) {
                using Type = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<Type, float>) {
                    if (!std::isfinite(stored)) {
                        Log::Warning("preferences: left \"" + key +
                                     "\" out of the export: it holds a non-finite float");
                        return;
                    }
                    backup[key] = {{"float", ExportedFloat(stored)}};
                } else if constexpr (std::is_same_v<Type, int>) {
                    backup[key] = {{"int", stored}};
                } else {
                    backup[key] = {{"string", stored}};
                }
            },
            value);
    }
    try {
        return backup.dump(2) + "\n";
    } catch (const Json::type_error& error) {
        throw PreferenceTransferError("cannot export: " + WithoutPrefix(error));
    }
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
