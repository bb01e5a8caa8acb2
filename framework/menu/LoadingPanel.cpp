// The loading panel hands its times to the wipe.
#include "framework/menu/LoadingPanel.h"

#include "engine/core/Actions.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "framework/core/Required.h"

namespace VX::Managers::Menu {

// Puts the wipe in place of the base panel's appearing and disappearing, neither of which is
// called here. Opening the wipe does not deactivate the object; that is left to Close, which is
// also offered as an action.
void LoadingPanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("looneyToons", looneyToons);
}

void LoadingPanel::DescribeActions(engine::Actions& actions) {
    actions.Add("Close", [this] { Close(); });
}

LooneyToonsScript& LoadingPanel::LooneyToons() const {
    return Required(looneyToons, *this, "looneyToons");
}

void LoadingPanel::Appear(Events::EventArgs* args) {
    // The cast gives null for null arguments and for another type, so both count as false.
    const auto* finish = dynamic_cast<Events::BoolArgs*>(args);
    LooneyToons().CloseTheCircle(appearTime, finish != nullptr && finish->value);
}

void LoadingPanel::Disappear() {
    LooneyToons().OpenTheCircle(disappearTime);
}

void LoadingPanel::Close() {
    GetObject().SetActive(false);
}

}  // namespace VX::Managers::Menu
