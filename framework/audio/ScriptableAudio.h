// The sound table: one entry per sound, indexed by AudioID value.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "framework/audio/AudioData.h"

namespace VX::Managers::Audio {

class ScriptableAudio : public engine::Asset {
  public:
    /// Entry i is the sound whose AudioID value is i.
    std::vector<AudioData> audioData;

    void Describe(engine::Fields& fields) override { fields.Add("audioData", audioData); }
};

}  // namespace VX::Managers::Audio
