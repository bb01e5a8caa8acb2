// The notice follows the store's state each frame.
#include "framework/menu/SaveNotice.h"

#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/Required.h"

namespace VX::Managers::Menu {

// Polls the preference store each frame and fades a panel in or out when saving starts or stops
// failing.
void SaveNotice::Describe(engine::Fields& fields) {
    fields.Add("panel", panel);
    fields.Add("message", message);
}

void SaveNotice::OnStart() {
    // OnUpdate uses the panel without a check, so an unset reference has to be reported here.
    Required(panel, *this, "panel").Initialize();
    Required(message, *this, "message");
}

void SaveNotice::OnUpdate() {
    const bool failing = GetEngine().Preferences().SavingFails();
    // Acts on changes only; calling Appear every frame would restart the fade each time.
    if (failing == shown) {
        return;
    }
    shown = failing;
    if (shown) {
        panel->Appear(nullptr);
    } else {
        panel->Disappear();
    }
}

const std::string& SaveNotice::Message() const {
    return Required(message, *this, "message").GetText();
}

}  // namespace VX::Managers::Menu
