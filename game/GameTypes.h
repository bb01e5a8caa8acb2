// Makes the game's components and data assets known to the data loader.
#pragma once

#include "engine/data/TypeRegistry.h"

namespace Game {

/// Registers every game component and asset type under the name data files use.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace Game
