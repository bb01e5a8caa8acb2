// The names data files use for the engine's UI components.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
