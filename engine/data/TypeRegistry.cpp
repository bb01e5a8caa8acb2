// Lookup of registered types by the names data files use.
#include "engine/data/TypeRegistry.h"

namespace engine {

const TypeRegistry::ComponentFactory* TypeRegistry::FindComponent(std::string_view name) const {
    auto found = components.find(std::string(name));
    return found == components.end() ? nullptr : &found->second;
}

const TypeRegistry::AssetFactory* TypeRegistry::FindAsset(std::string_view name) const {
    auto found = assets.find(std::string(name));
    return found == assets.end() ? nullptr : &found->second;
}

}  // namespace engine
