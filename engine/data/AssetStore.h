// The loaded data assets: each loaded once by name and kept for the whole run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/AssetSource.h"
#include "engine/data/DataError.h"

namespace engine {

struct Services;

class AssetStore {
  public:
    /// `services` are those of the engine that owns the store, which its assets reach; null
    /// for a store of no engine.
    explicit AssetStore(Services* services = nullptr) : services(services) {}
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    void SetSource(std::unique_ptr<AssetSource> newSource) { source = std::move(newSource); }
    AssetSource* GetSource() const { return source.get(); }

    /// Keeps an asset made in code; it counts as loaded from now on.
    Asset& Add(std::unique_ptr<Asset> asset);
    template <class T>
    T& Add(std::unique_ptr<T> asset) {
        T& added = *asset;
        Add(std::unique_ptr<Asset>(std::move(asset)));
        return added;
    }

    /// The asset of that name, loaded from the source on first use. Throws DataError when it
    /// cannot be found or is another kind.
    Asset& Load(std::string_view name);
    template <class T>
    T& Load(std::string_view name) {
        Asset& asset = Load(name);
        auto* typed = dynamic_cast<T*>(&asset);
        if (!typed) {
            throw WrongKind(name);
        }
        return *typed;
    }

    /// Loads every asset stored in a resource folder and returns those of type T, in the
    /// folder's order.
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (Asset* asset : LoadFolder(folder)) {
            if (auto* typed = dynamic_cast<T*>(asset)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    /// The loaded assets of type T, in load order.
    template <class T>
    std::vector<T*> AllLoaded() const {
        std::vector<T*> found;
        for (const auto& asset : assets) {
            if (auto* typed = dynamic_cast<T*>(asset.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    Asset* Find(std::string_view name) const;
    /// Null for a store of no engine.
    Services* GetServices() const { return services; }

  private:
    std::vector<Asset*> LoadFolder(std::string_view folder);
    static DataError WrongKind(std::string_view name);

    Services* services;
    std::unique_ptr<AssetSource> source;
    std::vector<std::unique_ptr<Asset>> assets;
    std::unordered_map<std::string, Asset*> byName;
};

}  // namespace engine
