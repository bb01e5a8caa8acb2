// Booting the game on a store file, and the player's presses.
#include "StoredGame.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UserInterface.h"
#include "framework/hub/FrameworkTypes.h"
#include "game/GameTypes.h"

namespace e2e {

StoredGame::StoredGame(const std::filesystem::path& path)
    : engine(std::make_unique<engine::SqlitePreferenceStore>(path)) {
    // The clock can only be attached once `engine` exists, so it follows the initialiser list. The
    // cast holds because that list built the store as this type. The lambda keeps `this`, so a
    // StoredGame must stay at its address while the store can ask for the time.
    static_cast<engine::SqlitePreferenceStore&>(engine.Preferences()).UseClock([this] {
        return engine.GetClock().RealTime();
    });
    VX::RegisterFrameworkTypes(types);
    Game::RegisterGameTypes(types);
    auto loader = std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, types);
    // Taken before the move below hands ownership to the assets; the loader itself stays where it
    // is, so `data` can still register the scenes.
    engine::DataLoader& data = *loader;
    engine.Assets().SetSource(std::move(loader));
    data.RegisterScenes(engine.Scenes(), engine.Assets());
    engine.Scenes().LoadScene("EmptyScene", engine::LoadSceneMode::Single);
}

void StoredGame::Press(const char* name) {
    engine::SceneObject* object = engine.FindObjectNamed(name);
    auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr;
    const auto centre = engine.Ui().FindVisibleElementCenter(name);
    // A missing or unseen element has no centre and is skipped quietly. An object without a
    // CanvasGroup of its own counts as pressable.
    if (centre && (!group || group->Interactable())) {
        engine.Ui().Pointer().Press(*centre);
        engine.Ui().Pointer().Release(*centre);
    }
}

void StoredGame::PlayFrame() {
    ++frame;
    // The first tap starts the party; later ones keep the boost going now and then.
    if (frame % 45 == 0) {
        engine.Ui().Pointer().Press({360, 900});
        engine.Ui().Pointer().Release({360, 900});
    }
    static constexpr const char* buttons[] = {"BuyDancerButton", "MergeButton", "AreaButton",
                                              "IncomeButton"};
    // Frame 30 tries BuyDancerButton, 90 MergeButton, 270 BuyDancerButton again (270 / 60 = 4, and
    // 4 % 4 = 0). Frame 90 is also a multiple of 45, so the floor is tapped first and the button
    // pressed within the same step.
    if (frame % 60 == 30) {
        Press(buttons[(frame / 60) % std::size(buttons)]);
    }
    engine.Step(1.0 / 60.0);
}

}  // namespace e2e
