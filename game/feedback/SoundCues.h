// The sound effects of what the player does, heard on the bus: a dancer bought, three
// merged, an earning landing on the money display (a few a second at most).
#pragma once

#include "engine/core/Component.h"
#include "framework/audio/AudioID.h"

namespace Game {

class SoundCues : public engine::Component {
  public:
    /// Seconds of game time between two earnings' sounds: a full floor lands many labels a
    /// second, and each one heard would be noise. Short enough for the pitch to climb.
    static constexpr double collectGap = 0.25;

    void OnStart() override;

    /// Plays `sound` through the audio manager, so the sound switch and its group apply.
    static void Play(engine::Engine& engine, VX::Managers::Audio::AudioID sound);

  private:
    void dancerBought();
    void merged();
    void earned();

    double lastCollect = -collectGap;
};

}  // namespace Game
