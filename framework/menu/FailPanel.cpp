// The fail panel's level number and restart button.
#include "framework/menu/FailPanel.h"

#include "engine/core/Actions.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/events/EventRunner.h"
#include "framework/menu/LevelLabel.h"
#include "framework/scene/LevelIndex.h"

namespace VX::Managers::Menu {

// Writes the level number each time the panel appears; the restart button, bound by the action
// name registered here, hides the panel and starts loading.
void FailPanel::Describe(engine::Fields& fields) {
    PanelManager::Describe(fields);
    fields.Add("levelText", levelText);
}

void FailPanel::DescribeActions(engine::Actions& actions) {
    actions.Add("HandleRestartButton", [this] { HandleRestartButton(); });
}

void FailPanel::Appear(Events::EventArgs* eventArgs) {
    PanelManager::Appear(eventArgs);
    // The label is optional. The stored index counts from zero, so 0 reads "Level 1", and widening
    // before the addition keeps the largest int from overflowing.
    if (levelText) {
        levelText->SetText(LevelLabel(
            static_cast<long long>(Scene::StoredLevelIndex(GetEngine().Preferences())) + 1));
    }
}

void FailPanel::HandleRestartButton() {
    Disappear();
    Events::EventRunner::LoadSceneStart(GetEngine(), false);
}

}  // namespace VX::Managers::Menu
