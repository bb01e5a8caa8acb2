// The component and asset types a data file may name, each with the factory
// that makes an empty one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"

namespace engine {

class TypeRegistry {
  public:
    using ComponentFactory = std::function<Component&(SceneObject&)>;
    using AssetFactory = std::function<std::unique_ptr<Asset>()>;

    template <class T>
    requires std::derived_from<T, Component>
    void RegisterComponent(std::string name) {
        components[std::move(name)] = [](SceneObject& object) -> Component& {
            return object.AddComponent<T>();
        };
    }

    template <class T>
    requires std::derived_from<T, Asset>
    void RegisterAsset(std::string name) {
        assets[std::move(name)] = [] { return std::make_unique<T>(); };
    }

    /// Null when no component type of that name is registered.
    const ComponentFactory* FindComponent(std::string_view name) const;
    const AssetFactory* FindAsset(std::string_view name) const;

  private:
    std::unordered_map<std::string, ComponentFactory> components;
    std::unordered_map<std::string, AssetFactory> assets;
};

}  // namespace engine
