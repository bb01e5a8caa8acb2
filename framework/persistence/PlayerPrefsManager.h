// The framework's typed preference table: named, typed records addressed through
// small ID enumerations whose member names are the records' keys.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"
#include "framework/persistence/PrefData.h"

namespace VX::Managers {

enum class PrefIntID : std::int32_t { int1 = 0 };
enum class PrefFloatID : std::int32_t { float1 = 0 };
enum class PrefStringID : std::int32_t { string1 = 0 };

}  // namespace VX::Managers

template <>
struct engine::EnumNames<VX::Managers::PrefIntID> {
    static constexpr std::array<std::pair<std::string_view, VX::Managers::PrefIntID>, 1> entries{
        {{"int1", VX::Managers::PrefIntID::int1}}};
};
template <>
struct engine::EnumNames<VX::Managers::PrefFloatID> {
    static constexpr std::array<std::pair<std::string_view, VX::Managers::PrefFloatID>, 1> entries{
        {{"float1", VX::Managers::PrefFloatID::float1}}};
};
template <>
struct engine::EnumNames<VX::Managers::PrefStringID> {
    static constexpr std::array<std::pair<std::string_view, VX::Managers::PrefStringID>, 1> entries{
        {{"string1", VX::Managers::PrefStringID::string1}}};
};

namespace VX::Managers {

class PlayerPrefsManager : public engine::Asset {
  public:
    /// The table in use: the first one initialized.
    static inline PlayerPrefsManager* Instance = nullptr;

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

    ~PlayerPrefsManager() override {
        if (Instance == this) {
            Instance = nullptr;
        }
    }
};

}  // namespace VX::Managers
