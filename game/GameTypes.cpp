// The names data files use for the game's types.
#include "game/GameTypes.h"

#include "game/AreaUpgrade.h"
#include "game/GirlUpgrade.h"
#include "game/IncomeUpgrade.h"
#include "game/Level.h"

namespace Game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<::Level>("Level");

    registry.RegisterAsset<AreaUpgrade>("AreaUpgrade");
    registry.RegisterAsset<GirlUpgrade>("GirlUpgrade");
    registry.RegisterAsset<IncomeUpgrade>("IncomeUpgrade");
}

}  // namespace Game
