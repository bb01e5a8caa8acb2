// The names data files use for the framework's types.
#include "framework/core/FrameworkTypes.h"

namespace VX {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) { (void)registry; }

}  // namespace VX
