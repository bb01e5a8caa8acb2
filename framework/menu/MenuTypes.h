// The names data files use for the menus, panels, widgets and money effects.
#pragma once

#include "engine/data/TypeRegistry.h"

namespace VX {

void RegisterMenuTypes(engine::TypeRegistry& registry);

}  // namespace VX
