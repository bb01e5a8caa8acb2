// The level as the menus write it: "Level " and a number.
#pragma once

#include <string>

namespace VX::Managers::Menu {

/// "Level " followed by `number`, wide so that the largest index plus one does not overflow.
std::string LevelLabel(long long number);

}  // namespace VX::Managers::Menu
