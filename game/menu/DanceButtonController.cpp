// The controller lives in the manager scene, which outlives every level: it is set
// up again at each level load, while its LevelLoaded listener stays for the run.
#include "game/menu/DanceButtonController.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "game/dance/DanceData.h"
#include "game/dance/DanceDataElement.h"
#include "game/dance/DanceEntry.h"
#include "game/dance/DanceEvents.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"
#include "game/menu/DanceButtons.h"

namespace Game {

using VX::Managers::Events::EventTypes;

// Keeps the active dance, its saved preference and the highlighted button in agreement. Initialize
// restores the dance, sets up the buttons and raises ChangeDance, and onChangeDance handles that
// raise like any later choice. A flag passed from Initialize to levelLoaded prevents a second
// announcement in the same load. A level must already be running when a button is unlocked,
// because the income reference is read from its dancer controller.
void DanceButtonController::Initialize() {
    engine::PreferenceStore& store = GetEngine().Preferences();
    const bool stored = store.HasKey(ACTIVE_DANCE_PREF);
    if (stored) {
        activeDance = static_cast<Dances>(store.GetInt(ACTIVE_DANCE_PREF));
    } else {
        activeDance = Dances::Dance1;
        store.SetInt(ACTIVE_DANCE_PREF, static_cast<int>(activeDance));
    }

    std::vector<DanceButtons*> found;
    GetObject().GetComponentsInChildren(found, true);
    buttons.assign(found.begin(), found.end());

    // The lookup searches the list filled just above, so this check cannot move before it. The
    // replacement is saved too, so the next load does not meet the same missing button.
    if (stored && !DanceButton(activeDance)) {
        engine::Log::Warning(Description() + ": the stored active dance " +
                             std::to_string(static_cast<int>(activeDance)) +
                             " has no button; Dance1 is played instead");
        activeDance = Dances::Dance1;
        store.SetInt(ACTIVE_DANCE_PREF, static_cast<int>(activeDance));
    }

    VX::Managers::Events::EventManager& bus =
        VX::Managers::MainManager::Instance(GetEngine()).EventManager();
    // Permanent, so listed once for the whole run however many levels are loaded.
    bus.Unlisten<EventTypes::LevelLoaded>(this, &DanceButtonController::levelLoaded);
    bus.Listen<EventTypes::LevelLoaded>(this, &DanceButtonController::levelLoaded, false);
    // Registered before the raise below, so this controller hears its own announcement.
    bus.Listen<EventTypes::ChangeDance>(this, &DanceButtonController::onChangeDance, true);

    activeButton = DanceButton(activeDance);
    for (std::size_t i = 0; i < found.size(); ++i) {
        DanceButtons& button = *found[i];
        button.Initialize();
        const std::string lockKey = DanceButtons::LockKey(button.DanceType());
        // A saved value of 1 means locked and any other value unlocked. With nothing saved, only
        // the first button in the hierarchy starts unlocked.
        button.SetLocked(store.HasKey(lockKey) ? store.GetInt(lockKey) == 1 : i >= 1);
        button.SetActive(&button == activeButton.Get());
    }

    // Raised after the locks are set, because the handler looks for the first locked button.
    RaiseActiveDance();
    danceAnnounced = true;

    // Position decides, not income: with buttons 0, 1 and 3 unlocked, button 3 supplies the
    // reference value that all unlocked buttons receive.
    DanceButtons* lastUnlocked = nullptr;
    for (DanceButtons* button : found) {
        if (!button->IsLocked()) {
            lastUnlocked = button;
        }
    }
    if (!lastUnlocked) {
        return;
    }
    const float p = DanceEntry(Level::Active(GetEngine()).Dancers().DanceData(),
                               lastUnlocked->DanceType(), *this)
                        .incomeValue;
    for (DanceButtons* button : found) {
        if (!button->IsLocked()) {
            button->AssignHighestIncomePercente(p);
        }
    }
}

DanceButtons* DanceButtonController::DanceButton(Dances dance) const {
    for (const engine::Ref<DanceButtons>& button : buttons) {
        // Empty refs are passed over, and if two buttons share a dance the first one wins.
        if (button && button->DanceType() == dance) {
            return button.Get();
        }
    }
    return nullptr;
}

void DanceButtonController::levelLoaded() {
    // A level load raises LevelLoaded, whose pass runs Initialize, which has announced the
    // dance already: the floor hears it once per load.
    if (std::exchange(danceAnnounced, false)) {
        return;
    }
    // Reached when no Initialize has announced the dance since the last LevelLoaded.
    RaiseActiveDance();
}

void DanceButtonController::onChangeDance(const DanceArgs& args) {
    // The old button is looked up before activeDance is overwritten. Choosing the same dance again
    // switches its button off and back on.
    if (DanceButtons* previous = DanceButton(activeDance)) {
        previous->SetActive(false);
    }
    activeDance = args.value;
    activeButton = DanceButton(activeDance);
    if (DanceButtons* current = activeButton.Get()) {
        current->SetActive(true);
    }
    GetEngine().Preferences().SetInt(ACTIVE_DANCE_PREF, static_cast<int>(activeDance));
    // Only the first locked button is marked: with 0 and 1 unlocked, that is button 2, and button
    // 3 is left alone.
    for (const engine::Ref<DanceButtons>& button : buttons) {
        if (button && button->IsLocked()) {
            button->SetNextUnlock();
            return;
        }
    }
}

void DanceButtonController::RaiseActiveDance() {
    DanceArgs args(activeDance);
    EventRunner::ChangeDance(GetEngine(), args);
}

}  // namespace Game
