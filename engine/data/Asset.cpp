// An asset reaches its engine through what its store or its maker bound it to.
#include "engine/data/Asset.h"

#include <stdexcept>

#include "engine/core/Services.h"

namespace engine {

Services& Asset::GetServices() const {
    if (!services) {
        throw std::logic_error("asset \"" + name + "\" belongs to no engine");
    }
    return *services;
}

Engine& Asset::GetEngine() const {
    return GetServices().engine;
}

}  // namespace engine
