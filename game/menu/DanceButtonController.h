// The dances page: the dance buttons in order, which of them is selected, which are
// bought, and the dance the floor plays, kept in the store across runs.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/dance/Dances.h"
#include "game/menu/DanceButtons.h"

namespace Game {

class DanceArgs;

class DanceButtonController : public engine::Component {
  public:
    /// The store's key for the active dance's number.
    static constexpr std::string_view ACTIVE_DANCE_PREF = "ACTIVE_DANCE_PREF";

    /// Called at every level load. Reads the active dance (Dance1 when the store has none, or
    /// one that no button plays, with a warning), sets every button up (the first unlocked,
    /// the rest locked unless the store says otherwise), selects the active dance's button,
    /// raises ChangeDance with it, and gives every unlocked button the income bonus of the last
    /// unlocked dance.
    void Initialize();
    /// The first button of `dance`, or null.
    DanceButtons* DanceButton(Dances dance) const;

    /// LevelLoaded, listened to for the whole run: raises ChangeDance with the active dance,
    /// unless the level load's Initialize has just done so.
    void levelLoaded();
    /// ChangeDance: moves the selection, stores the dance and shows the next one to buy.
    void onChangeDance(const DanceArgs& args);

    Dances ActiveDance() const { return activeDance; }
    /// Null when no button plays the active dance.
    DanceButtons* ActiveButton() const { return activeButton.Get(); }
    /// In hierarchy order.
    const std::vector<engine::Ref<DanceButtons>>& Buttons() const { return buttons; }

  private:
    void RaiseActiveDance();

    Dances activeDance = Dances::Dance1;
    engine::Ref<DanceButtons> activeButton;
    std::vector<engine::Ref<DanceButtons>> buttons;
    /// Initialize has raised ChangeDance and the LevelLoaded listener has not run since.
    bool danceAnnounced = false;
};

}  // namespace Game
