// A flush is one batch, {"clear": bool, "put": [[key, kind, value]], "delete": [key]},
// which the page applies in one readwrite transaction; floats travel as the doubles
// they convert to, so they read back bit for bit.
#include "engine/prefs/web/IndexedDbPreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// clang-format off
EM_JS(void, web_store_write, (const char* batch), {
    Module.danceclubStoreWrite(JSON.parse(UTF8ToString(batch)));
});

EM_JS(int, web_store_failed, (), {
    const failed = Module.danceclubStoreFailed === true;
    Module.danceclubStoreFailed = false;
    return failed ? 1 : 0;
});
// clang-format on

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

}  // namespace

IndexedDbPreferenceStore::IndexedDbPreferenceStore(std::string_view records) {
    const Json parsed = Json::parse(records, nullptr, false);
    if (!parsed.is_object()) {
        Log::Warning("preferences: the browser's records are not an object; none were read");
        return;
    }
    for (const auto& [key, member] : parsed.items()) {
        const Json* value =
            member.is_object() && member.size() == 1 ? &member.begin().value() : nullptr;
        const std::string kind = value ? member.begin().key() : "";
        if (kind == "int" && value->is_number_integer() &&
            value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value->get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            Load(key, static_cast<int>(value->get<std::int64_t>()));
        } else if (kind == "float" && value->is_number() &&
                   std::isfinite(static_cast<float>(value->get<double>()))) {
            Load(key, static_cast<float>(value->get<double>()));
        } else if (kind == "string" && value->is_string()) {
            Load(key, value->get<std::string>());
        } else {
            Log::Warning("preferences: left out the browser's record \"" + key +
                         "\": it is not an int, a finite float or a string");
        }
    }
}

void IndexedDbPreferenceStore::Flush() {
    const bool rewrite = web_store_failed() != 0;
    if (!rewrite && !HasChanges()) {
        return;
    }
    Json batch = {
        {"clear", rewrite || ClearPending()}, {"put", Json::array()}, {"delete", Json::array()}};
    if (rewrite) {
        Log::Warning("preferences: the browser's store failed a write; writing every entry again");
        for (const auto& [key, value] : Entries()) {
            batch["put"].push_back(Record(key, value));
        }
    } else {
        for (std::size_t i = 0; i < ChangeCount(); ++i) {
            const Change change = ChangeAt(i);
            if (change.value) {
                batch["put"].push_back(Record(change.key, *change.value));
            } else {
                batch["delete"].push_back(change.key);
            }
        }
    }
    // Keys arrive as the game wrote them; a key that is not UTF-8 is written with its bad
    // bytes replaced, rather than losing the whole frame's batch.
    web_store_write(batch.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    ChangesWritten({});
}

}  // namespace engine
