// The header of the menu panel: its tabs, of which exactly one is selected.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class HeaderButtons;

class HeaderController : public engine::Component {
  public:
    /// Collects the tabs among its active children in hierarchy order and selects the first.
    void Initialize();
    /// Selects `_hbtn` and deselects every other tab.
    void SetActiveMenu(HeaderButtons& _hbtn);

    /// In hierarchy order, as found by the last Initialize.
    const std::vector<engine::Ref<HeaderButtons>>& Buttons() const { return hButtons; }

  private:
    std::vector<engine::Ref<HeaderButtons>> hButtons;
};

}  // namespace Game
