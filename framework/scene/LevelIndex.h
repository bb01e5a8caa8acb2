// The stored level counter: the index of the level being played, which the level
// flow advances and the menus, analytics and loaders read.
#pragma once

#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace VX::Managers::Scene {

/// The counter's key in the preference store.
inline constexpr std::string_view levelIndexKey = "Level";

/// The counter kept in `store`, 0 when absent.
int StoredLevelIndex(engine::PreferenceStore& store);

}  // namespace VX::Managers::Scene
