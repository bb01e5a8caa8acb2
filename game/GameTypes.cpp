// The names data files use for the game's types.
#include "game/GameTypes.h"

#include "game/Level.h"

namespace Game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<::Level>("Level");
}

}  // namespace Game
