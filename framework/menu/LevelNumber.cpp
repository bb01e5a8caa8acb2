// Reading the level index the level flow stores.
#include "framework/menu/LevelNumber.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace VX::Managers::Menu {

int StoredLevelIndex() {
    return engine::Engine::Get().Preferences().GetInt("Level", 0);
}

std::string LevelLabel(long long number) {
    return "Level " + std::to_string(number);
}

}  // namespace VX::Managers::Menu
