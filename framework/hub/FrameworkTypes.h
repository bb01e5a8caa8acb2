// Makes the framework's components and data assets known to the data loader.
#pragma once

#include "engine/data/TypeRegistry.h"

namespace VX {

/// Registers the engine's types, then every framework component and asset type, under the
/// name data files use.
void RegisterFrameworkTypes(engine::TypeRegistry& registry);

}  // namespace VX
