// A person of the club drawn as a flat figure standing in its object's local XY plane:
// a dancer following its dance's animation, or a spectator cheering or nodding.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/base/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/render/WorldDrawable.h"
#include "game/figures/DancePoses.h"

namespace engine {
class AnimationPlayer;
}

namespace Game {

enum class FigureMove : std::uint8_t {
    /// The pose of `animation`'s current state (a dance or Idle) at its phase.
    Dance,
    /// The crowd's moves, on game time with a phase of their own per place.
    Cheer,
    Nod,
};

constexpr std::string_view EnumNameOf(FigureMove value) {
    switch (value) {
        case FigureMove::Dance:
            return "Dance";
        case FigureMove::Cheer:
            return "Cheer";
        case FigureMove::Nod:
            return "Nod";
    }
    return {};
}

class DancerFigure : public engine::WorldDrawable {
  public:
    FigureMove move = FigureMove::Dance;
    /// Whose state and phase a dancing figure follows; Idle without one.
    engine::Ref<engine::AnimationPlayer> animation;
    /// The top and sleeves; the legs are a darker shade of it.
    glm::vec4 color{1.0f, 0.5f, 0.7f, 1.0f};
    glm::vec4 skinColor{0.96f, 0.78f, 0.64f, 1.0f};
    glm::vec4 hairColor{0.25f, 0.15f, 0.1f, 1.0f};
    /// Standing height in world units before the object's scale, feet at the object's origin.
    float height = 1.0f;
    /// Shown as a number on the chest when above 0, so colour is not the only cue.
    int level = 0;
    /// Seconds of one cycle of a crowd move.
    float cycleSeconds = 1.2f;

    /// The smallest text size of the level number, in pixels.
    static constexpr int minTextPixels = 14;

    /// What the figure shows now.
    FigurePose CurrentPose() const;

    void Draw(engine::Painter& painter, const engine::WorldView& view) override;
    void Describe(engine::Fields& fields) override;
};

}  // namespace Game
