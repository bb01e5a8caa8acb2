// The names data files use for the engine's own components and data assets.
#pragma once

namespace engine {

class TypeRegistry;

/// Registers every engine component and asset type (UI, audio, animation, rendering) under the
/// name data files use; whoever registers the framework's or the game's types calls it first.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
