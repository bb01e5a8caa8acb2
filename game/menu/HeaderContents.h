// One page of the menu panel, shown while its header tab is selected.
#pragma once

#include "engine/core/Component.h"

namespace Game {

class HeaderContents : public engine::Component {
  public:
    /// Shows or hides the page's object.
    void SetActive(bool val);
};

}  // namespace Game
