// The framework's typed preference table: named, typed records addressed through
// small ID enumerations whose member names are the records' keys.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/data/Asset.h"
#include "framework/persistence/PrefData.h"

namespace engine {
class Engine;
}

namespace VX::Managers {

enum class PrefIntID : std::int32_t { int1 = 0 };

constexpr std::string_view EnumNameOf(PrefIntID value) {
    switch (value) {
        case PrefIntID::int1:
            return "int1";
    }
    return {};
}
enum class PrefFloatID : std::int32_t { float1 = 0 };

constexpr std::string_view EnumNameOf(PrefFloatID value) {
    switch (value) {
        case PrefFloatID::float1:
            return "float1";
    }
    return {};
}
enum class PrefStringID : std::int32_t { string1 = 0 };

constexpr std::string_view EnumNameOf(PrefStringID value) {
    switch (value) {
        case PrefStringID::string1:
            return "string1";
    }
    return {};
}

}  // namespace VX::Managers

namespace VX::Managers {

class PlayerPrefsManager : public engine::Asset {
  public:
    /// `engine`'s table in use: the first one initialized there; null before that.
    static PlayerPrefsManager* Instance(engine::Engine& engine);

    std::vector<PrefStringData> StringPrefs;
    std::vector<PrefFloatData> FloatPrefs;
    std::vector<PrefIntData> IntPrefs;

    /// Loads every record from the store (or its default), writing each key.
    void Initialize();

    // Each finds the first record named after the ID; a missing one is a NullReferenceError.
    void SetString(PrefStringID prefID, const std::string& val);
    void SetFloat(PrefFloatID prefID, float val);
    void SetInt(PrefIntID prefID, int val);
    std::string GetString(PrefStringID prefID) const;
    float GetFloat(PrefFloatID prefID) const;
    int GetInt(PrefIntID prefID) const;

    void Describe(engine::Fields& fields) override {
        fields.Add("StringPrefs", StringPrefs);
        fields.Add("FloatPrefs", FloatPrefs);
        fields.Add("IntPrefs", IntPrefs);
    }

    ~PlayerPrefsManager() override;

  private:
    struct InUse {
        PlayerPrefsManager* table = nullptr;
    };
    /// The engine's record of the table in use, once this table became it; it outlives the
    /// engine's assets.
    InUse* inUseOf = nullptr;
};

}  // namespace VX::Managers
