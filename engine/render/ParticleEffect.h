// A particle effect that plays for a while when told to; the renderer draws it
// while it plays.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
  public:
    /// Seconds of game time one play lasts.
    float duration = 1.0f;
    /// The object deactivates itself when a play ends: a pooled effect then goes back to
    /// its pool, instead of staying lent until the level ends.
    bool deactivateWhenDone = false;

    /// Starts a play from the beginning, also while one is running.
    void Play();
    /// Within `duration` of the last Play, and not disabled since.
    bool IsPlaying() const;
    /// Plays started since creation.
    int PlayCount() const { return playCount; }

    void OnUpdate() override;
    /// A disabled effect stops at once, as its object is no longer drawn.
    void OnDisable() override { playing = false; }
    void Describe(Fields& fields) override;

  private:
    double playStart = 0;
    bool playing = false;
    int playCount = 0;
};

}  // namespace engine
