// A particle effect that plays for a while when told to; while it plays it draws a
// ring of soft discs that spreads out and fades.
#pragma once

#include <glm/vec4.hpp>

#include "engine/render/WorldDrawable.h"

namespace engine {

class ParticleEffect : public WorldDrawable {
  public:
    /// Seconds of game time one play lasts.
    float duration = 1.0f;
    /// The object deactivates itself when a play ends: a pooled effect then goes back to
    /// its pool, instead of staying lent until the level ends.
    bool deactivateWhenDone = false;
    /// The discs' colour at the start of a play; they fade to transparent by its end.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.9f};
    /// Discs in the ring, 1 ... maxParticles.
    int particles = 10;
    /// The ring's radius at the end of a play, and a disc's radius at its start, in world units
    /// times the object's world scale.
    float spread = 0.6f;
    float particleSize = 0.14f;

    static constexpr int maxParticles = 64;

    /// Starts a play from the beginning, also while one is running.
    void Play();
    /// Within `duration` of the last Play, and not disabled since.
    bool IsPlaying() const;
    /// Plays started since creation.
    int PlayCount() const { return playCount; }

    void OnUpdate() override;
    void Draw(Painter& painter, const WorldView& view) override;
    /// A disabled effect stops at once, as its object is no longer drawn.
    void OnDisable() override { playing = false; }
    void Describe(Fields& fields) override;

  private:
    /// How far the current play is, 0 ... 1.
    float Progress() const;

    double playStart = 0;
    bool playing = false;
    int playCount = 0;
};

}  // namespace engine
