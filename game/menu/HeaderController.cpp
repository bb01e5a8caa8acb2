// Tab selection.
#include "game/menu/HeaderController.h"

#include "engine/core/SceneObject.h"
#include "game/menu/HeaderButtons.h"

namespace Game {

// Keeps the list of tabs and passes each selection to all of them. Initialize fills the list
// first, because SetActiveMenu reaches only stored tabs; without tabs nothing is selected.
void HeaderController::Initialize() {
    std::vector<HeaderButtons*> found;
    GetObject().GetComponentsInChildren(found);
    hButtons.assign(found.begin(), found.end());
    if (!found.empty()) {
        SetActiveMenu(*found.front());
    }
}

void HeaderController::SetActiveMenu(HeaderButtons& _hbtn) {
    for (const engine::Ref<HeaderButtons>& tab : hButtons) {
        if (HeaderButtons* button = tab.Get()) {
            // Tabs are compared by address, so exactly the given one is switched on.
            button->SetActive(button == &_hbtn);
        }
    }
}

}  // namespace Game
