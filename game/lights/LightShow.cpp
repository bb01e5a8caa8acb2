// The pattern changes are counted on real time, the time a player's eyes see, so that no time
// scale can squeeze them; the beats themselves come from the dance.
#include "game/lights/LightShow.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/render/FloorTiles.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/scene/GameManager.h"
#include "game/economy/TapTapController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"

namespace Game {
namespace {

// Each update takes a fresh snapshot of the running level: the floor's grid and extent, the boost,
// the dance's beat and the lamp angles. IsLit and LitColor combine that snapshot with the step
// counter, so the drawables that ask them need no timing of their own. Beat, extent and boost are
// cleared at the start of an update, while step, pattern, last beat and last change carry over to
// the next.
constexpr int patternCount = 6;

}  // namespace

bool LightShow::Steady() const {
    return GetEngine().Tweens().ReducedMotion();
}

bool LightShow::IsLit(int column, int row) const {
    if (!beats || Steady()) {
        // One calm pattern that never changes.
        return (column + row) % 2 == 0;
    }
    switch (pattern) {
        case 0:
            return (column + row) % 2 == 0;
        case 1:
            return (column + row) % 2 == 1;
        case 2:
            return column % 2 == 0;
        case 3:
            // Diagonal stripes, one tile in three: column 0, row 1 gives 63 and is lit, column 0,
            // row 0 gives 64 and is dark.
            return (column - row + 64) % 3 == 0;
        case 4:
            return column == 0 || row == 0 || column == columns - 1 || row == rows - 1;
        default:
            // A cross of one column and one row through the middle. Of 5 columns, column 2 is lit;
            // of 4, column 1, the left one of the middle pair.
            return 2 * column + 1 == columns || 2 * column + 2 == columns || 2 * row + 1 == rows ||
                   2 * row + 2 == rows;
    }
}

glm::vec4 LightShow::LitColor() const {
    // Without this, an empty palette would make the remainder below divide by zero.
    if (palette.empty()) {
        return glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
    }
    // Colour and pattern follow the same step but wrap separately: with four colours, step 5 shows
    // colour 1 with pattern 5.
    const std::size_t index = Steady() ? 0 : static_cast<std::size_t>(step) % palette.size();
    return palette[index];
}

void LightShow::OnUpdate() {
    beats.reset();
    floor.reset();
    boosted = false;
    auto* level = dynamic_cast<Level*>(
        VX::Managers::MainManager::Instance(GetEngine()).GameManager().ActiveLevel.Get());
    if (level == nullptr) {
        return;
    }
    if (engine::FloorTiles* tiles = ActiveFloorTiles(*level)) {
        Follow(*tiles);
    }
    if (const auto* taps = level->GetObject().GetComponentInChildren<TapTapController>()) {
        boosted = taps->DoubleActive();
    }
    const DancerController* dancers = level->DancerController.Get();
    // Floor and boost are already set by now, so they are known before the dance starts.
    if (dancers == nullptr || !dancers->GameStarted()) {
        return;
    }
    for (const engine::Ref<Dancer>& dancer : dancers->Dancers()) {
        if (dancer) {
            // A dance's state lasts two beats.
            beats = 2.0 * static_cast<double>(dancer->NormalizedTime());
            break;
        }
    }
    // Zeroed ahead of the check, so the lamps hang straight down without a beat or under reduced
    // motion.
    lampAngles.assign(static_cast<std::size_t>(std::max(lampCount, 0)), 0.0f);
    if (!beats || Steady()) {
        return;
    }
    for (std::size_t i = 0; i < lampAngles.size(); ++i) {
        // One swing a beat, neighbours swinging against each other.
        const double phase = std::numbers::pi * (*beats + static_cast<double>(i % 2));
        // At beat 0.5 with a swing of 30, lamp 0 stands at 30 degrees and lamp 1 at -30.
        lampAngles[i] = lampSwing * static_cast<float>(std::sin(phase));
    }
    const auto beat = static_cast<std::int64_t>(std::floor(*beats));
    const double now = GetEngine().GetClock().RealTime();
    // Tests for a different beat, not a later one, so a clock that starts over also counts.
    if (lastBeat != beat) {
        lastBeat = beat;
        // The beat is already noted, so one that comes too soon is dropped and not made up later:
        // beats 0.25 s apart change the pattern on every second one.
        if (!lastChange ||
            now - *lastChange + engine::Clock::tolerance >= 1.0 / maxChangesPerSecond) {
            lastChange = now;
            ++step;
            pattern = static_cast<int>(step % patternCount);
        }
    }
}

void LightShow::Follow(engine::FloorTiles& tiles) {
    columns = tiles.columns;
    rows = tiles.rows;
    floor = ExtentOf(tiles);
    // The floor's own slow waves are motion too.
    if (Steady()) {
        tiles.pulseAmount = 0.0f;
    }
}

void LightShow::Describe(engine::Fields& fields) {
    fields.Add("lampCount", lampCount);
    fields.Add("lampSwing", lampSwing);
    fields.Add("palette", palette);
}

}  // namespace Game
