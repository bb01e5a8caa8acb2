// The player's three switches (vibration, sound effects, music), stored as 1 or
// 0 and loaded by the hub at start-up.
#pragma once

#include "engine/data/Asset.h"

namespace VX::Managers {

class SettingsManager : public engine::Asset {
  public:
    /// Reads the three switches (on only when stored as exactly 1) and raises VibrationChange.
    void Initialize();

    bool VibOn() const { return vibOn; }
    bool SoundFx() const { return soundFx; }
    /// Stores the switch under "SoundFxState", sets it, and has the audio manager ramp the sound
    /// volume to 0 dB (on) or -80 dB (off) over half a second of real time.
    void SetSoundFx(bool value);
    bool Music() const { return music; }
    /// Stores the switch under "MusicState", sets it, and ramps the music volume likewise.
    void SetMusic(bool value);
    /// Stores the switch under "VibrationState" and raises VibrationChange.
    void ChangeVib(bool newVib);

  private:
    bool vibOn = true;
    bool soundFx = true;
    bool music = true;
};

}  // namespace VX::Managers
