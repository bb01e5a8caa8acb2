// Record lookup by the ID's enumerator name, exact and case-sensitive.
#include "framework/persistence/PlayerPrefsManager.h"

#include "engine/runtime/Engine.h"
#include "framework/core/NullReferenceError.h"

namespace VX::Managers {
namespace {

// A linear search, so PrefIntID::int1 matches a record whose PrefName is "int1" but not "Int1".
// The reference points into the vector and lasts only until the vector reallocates.
template <class Record, class Id>
Record& FindRecord(std::vector<Record>& records, Id id) {
    const std::string_view name = engine::EnumName(id);
    for (Record& record : records) {
        if (record.PrefName == name) {
            return record;
        }
    }
    throw NullReferenceError("PlayerPrefsManager: no record named \"" + std::string(name) + "\"");
}

template <class Record, class Id>
const Record& FindRecord(const std::vector<Record>& records, Id id) {
    // The cast only selects the overload above to reuse its loop; nothing is modified, and the
    // result goes back as const.
    return FindRecord(const_cast<std::vector<Record>&>(records), id);
}

}  // namespace

PlayerPrefsManager* PlayerPrefsManager::Instance(engine::Engine& engine) {
    return engine.Locals().Get<InUse>().table;
}

PlayerPrefsManager::~PlayerPrefsManager() {
    // A table that never came into use has a null `inUseOf` and leaves the record alone. The one
    // in use must clear it, or Instance would return a destroyed table; the next table initialized
    // can then take its place.
    if (inUseOf && inUseOf->table == this) {
        inUseOf->table = nullptr;
    }
}

void PlayerPrefsManager::Initialize() {
    InUse& inUse = GetEngine().Locals().Get<InUse>();
    // Later tables do not replace the first, yet they still load their own records below.
    if (!inUse.table) {
        inUse.table = this;
        inUseOf = &inUse;
    }
    for (auto& record : StringPrefs) {
        record.Load(GetEngine().Preferences());
    }
    for (auto& record : FloatPrefs) {
        record.Load(GetEngine().Preferences());
    }
    for (auto& record : IntPrefs) {
        record.Load(GetEngine().Preferences());
    }
}

// The ID's type picks the list. The lookup comes first, so a missing record throws before anything
// is stored.
void PlayerPrefsManager::SetString(PrefStringID prefID, const std::string& val) {
    FindRecord(StringPrefs, prefID).SetString(GetEngine().Preferences(), val);
}
void PlayerPrefsManager::SetFloat(PrefFloatID prefID, float val) {
    FindRecord(FloatPrefs, prefID).SetFloat(GetEngine().Preferences(), val);
}
void PlayerPrefsManager::SetInt(PrefIntID prefID, int val) {
    FindRecord(IntPrefs, prefID).SetInt(GetEngine().Preferences(), val);
}
// Reads the cache, not the store: before Initialize or a set it is an empty string, not the
// record's DefaultValue. The float and int getters likewise give 0.
std::string PlayerPrefsManager::GetString(PrefStringID prefID) const {
    return FindRecord(StringPrefs, prefID).GetStringValue();
}
float PlayerPrefsManager::GetFloat(PrefFloatID prefID) const {
    return FindRecord(FloatPrefs, prefID).GetFloatValue();
}
int PlayerPrefsManager::GetInt(PrefIntID prefID) const {
    return FindRecord(IntPrefs, prefID).GetIntValue();
}

}  // namespace VX::Managers
