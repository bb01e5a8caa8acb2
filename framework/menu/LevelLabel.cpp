// The menus' level text.
#include "framework/menu/LevelLabel.h"

namespace VX::Managers::Menu {

std::string LevelLabel(long long number) {
    return "Level " + std::to_string(number);
}

}  // namespace VX::Managers::Menu
