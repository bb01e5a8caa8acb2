// A button's state is its own (its flag and its own canvas group), whichever page
// is shown, so a dump taken on the upgrades page still tells which dances can be bought.
#include "app/dump/MenuDump.h"

#include <string>

#include "engine/base/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/menu/DanceButtonController.h"
#include "game/menu/DanceButtons.h"

namespace danceclub {
namespace {

using nlohmann::json;

// Describes the menu's buttons in two members: one covers the upgrade buttons named here together
// with the dance buttons, the other the dances by type. The upgrade buttons are found by object
// name, so renaming one in the scene drops it from the dump, while the dance buttons come from
// their controller. Both members share OwnInteractable, so they agree on whether a dance button
// can be pressed.
constexpr const char* upgradeButtons[] = {"BuyDancerButton", "MergeButton", "IncomeButton",
                                          "AreaButton"};

// Takes the first controller found, or null when there is none; both members go through here and
// so read the same one.
Game::DanceButtonController* DanceButtons(engine::Engine& engine) {
    const auto found = engine.FindAll<Game::DanceButtonController>(true);
    return found.empty() ? nullptr : found.front();
}

bool OwnInteractable(const engine::SceneObject& object) {
    const auto* button = object.GetComponent<engine::Button>();
    const auto* group = object.GetComponent<engine::CanvasGroup>();
    // The two parts are treated differently when missing: no button means not interactable, while
    // no canvas group simply adds no restriction.
    return button != nullptr && button->Interactable() &&
           (group == nullptr || group->Interactable());
}

/// The text of the child `name` while it is shown, else null.
json ShownText(const engine::SceneObject& object, const char* name) {
    const engine::SceneObject* child = object.Find(name);
    const auto* text = child ? child->GetComponent<engine::Text>() : nullptr;
    // Text is non-null only if the child was found, so the child can be used here. Its own active
    // flag is what counts, not that of its parents.
    if (text == nullptr || !child->IsActiveSelf()) {
        return nullptr;
    }
    return text->GetText();
}

json ButtonEntry(const engine::SceneObject& object) {
    const auto* group = object.GetComponent<engine::CanvasGroup>();
    // An object without a canvas group is reported as fully opaque, 1.0.
    return {{"interactable", OwnInteractable(object)},
            {"alpha", group ? group->Alpha() : 1.0f},
            {"level", ShownText(object, "Level")},
            {"price", ShownText(object, "Price")}};
}

json ButtonsMember(engine::Engine& engine) {
    json buttons = json::object();
    for (const char* name : upgradeButtons) {
        // A name that is not found leaves its key out, so a missing button differs from one that
        // cannot be pressed.
        if (const engine::SceneObject* object = engine.FindObjectNamed(name)) {
            buttons[name] = ButtonEntry(*object);
        }
    }
    if (Game::DanceButtonController* dances = DanceButtons(engine)) {
        for (const auto& button : dances->Buttons()) {
            // Dance buttons share the object with the upgrade buttons and are keyed by object
            // name, so a repeated name would overwrite the earlier entry.
            buttons[button->GetObject().GetName()] = ButtonEntry(button->GetObject());
        }
    }
    return buttons;
}

json DanceMember(engine::Engine& engine) {
    Game::DanceButtonController* controller = DanceButtons(engine);
    // A controller with no buttons gives null as well, and its active dance is then not asked for.
    if (controller == nullptr || controller->Buttons().empty()) {
        return nullptr;
    }
    json dances = json::object();
    for (const auto& button : controller->Buttons()) {
        // Keyed by the dance's enum name, so the entry stays the same if the button's object is
        // renamed. "selected" compares each type with the controller's active dance.
        dances[std::string(engine::EnumName(button->DanceType()))] = {
            {"locked", button->IsLocked()},
            {"selected", button->DanceType() == controller->ActiveDance()},
            {"interactable", OwnInteractable(button->GetObject())}};
    }
    return {{"active", engine::EnumName(controller->ActiveDance())}, {"dances", std::move(dances)}};
}

}  // namespace

void AddMenuMembers(StateDump& dump) {
    dump.Add("dance", DanceMember);
    dump.Add("buttons", ButtonsMember);
}

}  // namespace danceclub
