// The background gradient follows game time, so it holds still while the game is paused.
#include "framework/utility/ColorController.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/core/Required.h"
#include "framework/utility/ColorPalette.h"

namespace {

/// Closer than this, the bottom colour counts as arrived.
constexpr float arrivedDistanceSquared = 9.9999994e-11f;

}  // namespace

void ColorController::OnCreate() {
    // A copy, so that shuffling never reorders the shared asset.
    colors = VX::Required(colorPalette, *this, "colorPalette").colors;
    Reset();
    // The routine waits before its first change, so the target chosen by Reset stands until then
    // unless the easing arrives or BlockColor retargets it.
    StartRoutine(ChangeRoutine());
}

void ColorController::Reset() {
    Shuffle();
    // One step below zero, so the first BlockColor call brings the time to 0 and returns the first
    // entry's block colour unmixed. RetargetBackground clamps the negative time to 0.
    time = -delta;
    nextColor();
    blockIndexFrom = 0;
    blockIndexTo = After(0);
    bgIndexFrom = 0;
    bgIndexTo = After(0);
    // Shown colours start at entry 0. On the first run nextColor has just targeted entry 1, so
    // with two or more entries the background has somewhere to ease to.
    if (!colors.empty()) {
        bgTopColor = colors[0].TopColor;
        bgBottomColor = colors[0].BottomColor;
    }
}

void ColorController::Shuffle() {
    engine::Random& random = GetEngine().GetRandom();
    // The size is cast before subtracting, so an empty list gives -1 and skips the loop. With
    // three entries, entry 2 swaps with 0 or 1, then entry 1 swaps with 0.
    for (int i = static_cast<int>(colors.size()) - 1; i >= 1; --i) {
        // Never i itself: every entry leaves its place.
        const int j = random.Range(0, i);
        std::swap(colors[i], colors[j]);
    }
}

void ColorController::nextColor() {
    if (colors.empty()) {
        return;
    }
    bgIndexFrom = After(bgIndexFrom);
    bgIndexTo = After(bgIndexFrom);
    RetargetBackground();
}

glm::vec4 ColorController::BlockColor() {
    if (colors.empty()) {
        return glm::vec4(0.0f);
    }
    time += delta;
    // The old "to" entry becomes the new "from" as the time returns to 0, so the block colour
    // passes on without a visible jump. A delta of 0.01 takes about a hundred reads per entry.
    if (time > 1) {
        time = 0;
        blockIndexFrom = After(blockIndexFrom);
        blockIndexTo = After(blockIndexFrom);
        bgIndexFrom = After(bgIndexFrom);
        bgIndexTo = After(bgIndexFrom);
    }
    // Done on every read, so the background target slides along with the block blend.
    RetargetBackground();
    return glm::mix(colors[blockIndexFrom].blockColor, colors[blockIndexTo].blockColor,
                    std::clamp(time, 0.0f, 1.0f));
}

void ColorController::RetargetBackground() {
    const float s = std::clamp(time, 0.0f, 1.0f);
    topBGTo = glm::mix(colors[bgIndexFrom].TopColor, colors[bgIndexTo].TopColor, s);
    bottomBGTo = glm::mix(colors[bgIndexFrom].BottomColor, colors[bgIndexTo].BottomColor, s);
}

int ColorController::After(int index) const {
    // With three entries, 2 is followed by 0; a single entry is followed by itself.
    return colors.empty() ? 0 : (index + 1) % static_cast<int>(colors.size());
}

void ColorController::OnUpdate() {
    const float step = static_cast<float>(GetEngine().GetClock().DeltaTime()) * bgTransitionSpeed;
    // The upper clamp prevents overshooting: a 3 second frame at speed 0.5 gives 1.5, which is cut
    // to 1 and lands on the target.
    const float f = std::clamp(step, 0.0f, 1.0f);
    bgTopColor += (topBGTo - bgTopColor) * f;
    bgBottomColor += (bottomBGTo - bgBottomColor) * f;
    const glm::vec4 gap = bgBottomColor - bottomBGTo;
    // Only the bottom colour is tested, yet nextColor moves both targets.
    if (glm::dot(gap, gap) < arrivedDistanceSquared) {
        nextColor();
    }
    // The material is optional; without it the easing still runs and the getters report the
    // colours.
    if (backgroundMat != nullptr) {
        backgroundMat->SetColor("_TopColor", bgTopColor);
        backgroundMat->SetColor("_BottomColor", bgBottomColor);
    }
}

engine::Routine ColorController::ChangeRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{changePeriod};
        // Retargets whether or not the colours have arrived: at speed 0.5, five seconds still
        // leave about 8% of the distance.
        nextColor();
    }
}

void ColorController::Describe(engine::Fields& fields) {
    fields.Add("colorPalette", colorPalette);
    fields.Add("delta", delta);
    fields.Add("backgroundMat", backgroundMat);
    fields.Add("bgTransitionSpeed", bgTransitionSpeed);
}
