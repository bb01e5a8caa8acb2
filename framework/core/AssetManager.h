// The string-keyed registry of shared sprites, templates, materials, textures and tuning
// numbers, filled once by the hub at the first step of start-up.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "framework/core/DictionaryData.h"

namespace VX {

class AssetManager : public engine::Asset {
  public:
    /// Sprites are named, as images take them.
    std::vector<DictionaryData<std::string>> spriteData;
    std::vector<DictionaryData<const engine::Template*>> prefabData;
    std::vector<DictionaryData<engine::Material*>> materialData;
    std::vector<DictionaryData<engine::Texture*>> textureData;
    std::vector<DictionaryData<float>> floatData;

    /// Copies the entry arrays into the maps, sprites first and floats last; a duplicate or
    /// missing key ends it with an error, keeping the entries inserted before.
    void Initialize();

    /// The sprite's name, or null when the key is absent.
    const std::string* GetSprite(std::string_view key) const;
    /// Null when the key is absent.
    const engine::Template* GetPrefab(std::string_view key) const;
    /// Null when the key is absent.
    engine::Material* GetMaterial(std::string_view key) const;
    /// Null when the key is absent.
    engine::Texture* GetTexture2D(std::string_view key) const;
    /// 0 when the key is absent.
    float GetFloat(std::string_view key) const;

    void Describe(engine::Fields& fields) override {
        fields.Add("spriteData", spriteData);
        fields.Add("prefabData", prefabData);
        fields.Add("materialData", materialData);
        fields.Add("textureData", textureData);
        fields.Add("floatData", floatData);
    }

  private:
    std::map<std::string, std::string, std::less<>> sprites;
    std::map<std::string, const engine::Template*, std::less<>> gameObjects;
    std::map<std::string, engine::Material*, std::less<>> materials;
    std::map<std::string, engine::Texture*, std::less<>> textures;
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace VX
