// The stored level index as the menus write it: "Level " and a number.
#pragma once

#include <string>

namespace VX::Managers::Menu {

/// The stored int "Level", 0 when absent.
int StoredLevelIndex();
/// "Level " followed by `number`, widened so the largest index plus one does not overflow.
std::string LevelLabel(long long number);

}  // namespace VX::Managers::Menu
