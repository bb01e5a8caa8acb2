// Filling the registry's maps in array order, refusing duplicate keys.
#include "framework/core/AssetManager.h"

#include <stdexcept>

namespace VX {
namespace {

// Fills five string-keyed maps from the entry arrays and answers lookups from them. Until
// Initialize has run the maps are empty, so each getter reports its key as absent. The getters go
// through Find, directly or by way of Lookup, and a miss neither throws nor inserts anything.
template <class Value, class Map>
void CopyEntries(const std::vector<DictionaryData<Value>>& entries, Map& map, const char* kind) {
    for (const DictionaryData<Value>& entry : entries) {
        // Must come before the key is dereferenced below.
        if (!entry.key) {
            throw std::invalid_argument(std::string("AssetManager: a ") + kind +
                                        " entry has no key");
        }
        // emplace keeps the existing value and reports false when the key is taken. Running
        // Initialize again on filled maps therefore throws at the first repeated entry.
        if (!map.emplace(*entry.key, entry.value).second) {
            throw std::invalid_argument(std::string("AssetManager: an item with the same key has "
                                                    "already been added: ") +
                                        kind + " \"" + *entry.key + "\"");
        }
    }
}

/// The value under `key`, or null when the key is absent.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, std::string_view key) {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// `absent` takes its type from the map, not from the argument, which is why callers can pass a
// bare nullptr.
template <class Map>
auto Lookup(const Map& map, std::string_view key, typename Map::mapped_type absent) {
    const auto* found = Find(map, key);
    return found ? *found : absent;
}

}  // namespace

void AssetManager::Initialize() {
    CopyEntries(spriteData, sprites, "sprite");
    CopyEntries(prefabData, gameObjects, "prefab");
    CopyEntries(materialData, materials, "material");
    CopyEntries(textureData, textures, "texture");
    CopyEntries(floatData, floats, "float");
}

const std::string* AssetManager::GetSprite(std::string_view key) const {
    // Points into the map, so the registry keeps ownership and the pointer must not outlive it.
    return Find(sprites, key);
}

const engine::Template* AssetManager::GetPrefab(std::string_view key) const {
    return Lookup(gameObjects, key, nullptr);
}

engine::Material* AssetManager::GetMaterial(std::string_view key) const {
    return Lookup(materials, key, nullptr);
}

engine::Texture* AssetManager::GetTexture2D(std::string_view key) const {
    return Lookup(textures, key, nullptr);
}

float AssetManager::GetFloat(std::string_view key) const {
    // A stored 0 and an absent key look the same to the caller.
    return Lookup(floats, key, 0.0f);
}

}  // namespace VX
