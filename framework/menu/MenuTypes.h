// The names data files use for the panels and widgets.
#pragma once

#include "engine/data/TypeRegistry.h"

namespace VX {

void RegisterMenuTypes(engine::TypeRegistry& registry);

}  // namespace VX
