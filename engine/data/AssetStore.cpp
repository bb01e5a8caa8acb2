// Loading assets on first use and keeping them.
#include "engine/data/AssetStore.h"

#include "engine/data/DataError.h"

namespace engine {

AssetStore::~AssetStore() = default;

Asset& AssetStore::Add(std::unique_ptr<Asset> asset) {
    Asset& added = *asset;
    if (!byName.emplace(added.GetName(), &added).second) {
        throw DataError("asset \"" + added.GetName() + "\" is already loaded");
    }
    if (services) {
        added.BindTo(*services);
    }
    assets.push_back(std::move(asset));
    return added;
}

Asset* AssetStore::Find(std::string_view name) const {
    auto found = byName.find(std::string(name));
    return found == byName.end() ? nullptr : found->second;
}

Asset& AssetStore::Load(std::string_view name) {
    if (Asset* loaded = Find(name)) {
        return *loaded;
    }
    if (!source) {
        throw DataError("asset \"" + std::string(name) +
                        "\" is not loaded and there is no data folder");
    }
    // The source adds an asset before reading its fields, so that assets naming each other
    // load. When reading fails, drop it and whatever was loaded for it (which may point at it),
    // so that the next request fails the same way instead of getting a half-read asset.
    const std::size_t before = assets.size();
    try {
        return source->LoadAsset(name, *this);
    } catch (...) {
        while (assets.size() > before) {
            byName.erase(assets.back()->GetName());
            assets.pop_back();
        }
        throw;
    }
}

std::vector<Asset*> AssetStore::LoadFolder(std::string_view folder) {
    std::vector<Asset*> loaded;
    if (!source) {
        return loaded;
    }
    for (const std::string& entry : source->ListResourceFolder(folder)) {
        loaded.push_back(&Load(source->ResourceAssetName(folder, entry)));
    }
    return loaded;
}

DataError AssetStore::WrongKind(std::string_view name) {
    return DataError("asset \"" + std::string(name) + "\" is of another type than asked for");
}

}  // namespace engine
