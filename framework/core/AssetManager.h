// The string-keyed registry of shared templates and tuning numbers, filled once
// by the hub at the first step of start-up.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/data/Asset.h"
#include "framework/core/DictionaryData.h"

namespace VX {

class AssetManager : public engine::Asset {
  public:
    std::vector<DictionaryData<const engine::Template*>> prefabData;
    std::vector<DictionaryData<float>> floatData;

    /// Copies the entry arrays into the maps; a duplicate or missing key ends it with an error,
    /// keeping the entries inserted before.
    void Initialize();

    /// Null when the key is absent.
    const engine::Template* GetPrefab(std::string_view key) const;
    /// 0 when the key is absent.
    float GetFloat(std::string_view key) const;

    void Describe(engine::Fields& fields) override {
        fields.Add("prefabData", prefabData);
        fields.Add("floatData", floatData);
    }

  private:
    std::map<std::string, const engine::Template*, std::less<>> gameObjects;
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace VX
