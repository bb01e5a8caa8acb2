// A clip asset described by a tone instead of recorded samples: the data file
// gives the tone, and loading synthesizes the clip.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/ToneSynth.h"

namespace engine {

class SynthClip : public AudioClip {
  public:
    Tone tone;

    /// The tone's fields, at the top level of the file; a tone out of range fails the load.
    void Describe(Fields& fields) override;
    /// Synthesizes the samples.
    void OnLoad() override;
};

}  // namespace engine
