// Filling the registry's maps in array order, refusing duplicate keys.
#include "framework/core/AssetManager.h"

#include <stdexcept>

namespace VX {
namespace {

template <class Value, class Map>
void CopyEntries(const std::vector<DictionaryData<Value>>& entries, Map& map, const char* kind) {
    for (const DictionaryData<Value>& entry : entries) {
        if (!entry.key) {
            throw std::invalid_argument(std::string("AssetManager: a ") + kind +
                                        " entry has no key");
        }
        if (!map.emplace(*entry.key, entry.value).second) {
            throw std::invalid_argument(std::string("AssetManager: an item with the same key has "
                                                    "already been added: ") +
                                        kind + " \"" + *entry.key + "\"");
        }
    }
}

template <class Map>
auto Lookup(const Map& map, std::string_view key, typename Map::mapped_type absent) {
    auto found = map.find(key);
    return found == map.end() ? absent : found->second;
}

}  // namespace

void AssetManager::Initialize() {
    CopyEntries(prefabData, gameObjects, "prefab");
    CopyEntries(floatData, floats, "float");
}

const engine::Template* AssetManager::GetPrefab(std::string_view key) const {
    return Lookup(gameObjects, key, nullptr);
}

float AssetManager::GetFloat(std::string_view key) const {
    return Lookup(floats, key, 0.0f);
}

}  // namespace VX
