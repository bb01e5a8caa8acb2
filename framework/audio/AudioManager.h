// Sound effects, music and the mixer volumes. The mixer arrives with the audio
// layer; until then there is nothing to set at start-up.
#pragma once

#include "engine/core/Component.h"

namespace VX::Managers::Audio {

class AudioManager : public engine::Component {
  public:
    void Initialize() {}
};

}  // namespace VX::Managers::Audio
