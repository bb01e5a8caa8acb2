// What the playing bots (the economy's playtest, the soak) do to the club's UI: press a
// button the way a finger would, and find the next dance to buy.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UserInterface.h"
#include "game/menu/DanceButtonController.h"
#include "game/menu/DanceButtons.h"

namespace test_support {

/// Queues a press and release at the visible element `name` when its group lets it be
/// pressed; the caller runs the frame that delivers it. False when it could not be pressed.
inline bool PressIfPressable(engine::Engine& engine, const std::string& name) {
    engine::SceneObject* object = engine.FindObjectNamed(name);
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    const auto centre = engine.Ui().FindVisibleElementCenter(name);
    if (!centre || (group && !group->Interactable())) {
        return false;
    }
    engine.Ui().Pointer().Press(*centre);
    engine.Ui().Pointer().Release(*centre);
    return true;
}

/// The first dance still locked, by its button's name; empty when all are bought.
inline std::string NextLockedDance(engine::Engine& engine) {
    const auto dances = engine.FindAll<Game::DanceButtonController>(true);
    if (dances.empty()) {
        return {};
    }
    for (const auto& button : dances.front()->Buttons()) {
        if (button->IsLocked()) {
            return button->GetObject().GetName();
        }
    }
    return {};
}

}  // namespace test_support
