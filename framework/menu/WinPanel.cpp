// The win panel's level number and next-level button.
#include "framework/menu/WinPanel.h"

#include "engine/core/Actions.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/events/EventRunner.h"
#include "framework/menu/LevelLabel.h"
#include "framework/scene/LevelIndex.h"

namespace VX::Managers::Menu {

// Shows the stored level number each time the panel appears, and links its button to the loading
// of the next scene. In Describe and Appear the base class runs first, so its fields and its own
// showing come before the level text.
void WinPanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("levelText", levelText);
}

void WinPanel::DescribeActions(engine::Actions& actions) {
    actions.Add("HandleNextLevel", [this] { HandleNextLevel(); });
}

void WinPanel::Appear(Events::EventArgs* eventArgs) {
    PanelManager::Appear(eventArgs);
    // A panel with no text assigned still appears.
    if (levelText) {
        levelText->SetText(LevelLabel(Scene::StoredLevelIndex(GetEngine().Preferences())));
    }
}

void WinPanel::HandleNextLevel() {
    Disappear();
    Events::EventRunner::LoadSceneStart(GetEngine(), true);
}

}  // namespace VX::Managers::Menu
