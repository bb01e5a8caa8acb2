// The names data files use for the engine's audio components and assets.
#pragma once

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
