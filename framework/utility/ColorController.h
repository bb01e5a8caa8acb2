// ColorController: a slowly changing two-colour background. It eases the shown colours toward
// a target pair of its own shuffled copy of a palette and writes them into a material.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "framework/utility/ColorBP.h"

namespace engine {
class Material;
}

class ColorPalette;

class ColorController : public engine::Component {
  public:
    /// Seconds of game time between two target changes of the change routine.
    static constexpr double changePeriod = 5.0;

    void Reset();
    /// Moves every entry of the component's list off its place; fewer than two stay as they are.
    void Shuffle();
    /// Targets the next entry of the list.
    void nextColor();
    /// The block colour blend; reading it steps the blend by `delta` and may advance the
    /// block and background entries.
    glm::vec4 BlockColor();

    const std::vector<ColorBP>& Colors() const { return colors; }
    glm::vec4 BgTopColor() const { return bgTopColor; }
    glm::vec4 BgBottomColor() const { return bgBottomColor; }
    glm::vec4 TopBGTo() const { return topBGTo; }
    glm::vec4 BottomBGTo() const { return bottomBGTo; }
    int BgIndexFrom() const { return bgIndexFrom; }

    void OnCreate() override;
    void OnUpdate() override;
    void Describe(engine::Fields& fields) override;

  private:
    engine::Routine ChangeRoutine();
    /// The entry after `index`, wrapping; 0 for an empty list.
    int After(int index) const;
    void RetargetBackground();

    ColorPalette* colorPalette = nullptr;
    std::vector<ColorBP> colors;
    float delta = 0.01f;
    float time = 0;
    int blockIndexFrom = 0;
    int blockIndexTo = 1;
    engine::Material* backgroundMat = nullptr;
    /// Share of the remaining distance covered per second of game time.
    float bgTransitionSpeed = 0.5f;
    glm::vec4 bgTopColor{0.0f};
    glm::vec4 bgBottomColor{0.0f};
    glm::vec4 topBGTo{0.0f};
    glm::vec4 bottomBGTo{0.0f};
    int bgIndexFrom = 0;
    int bgIndexTo = 1;
};
