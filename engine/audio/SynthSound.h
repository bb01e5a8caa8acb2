// A clip asset that is a short sound made of a few layered notes of the music
// synthesizer's instruments: a chime, a thump with a sparkle, a whoosh.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthVoice.h"

namespace engine {

struct SoundLayer {
    /// Plays at its own `frequency`.
    Instrument instrument;
    /// Seconds from the start of the sound.
    float start = 0.0f;
    /// Seconds the note is held before its release.
    float length = 0.05f;
    /// Loudness relative to the other layers, 0 ... 1.
    float velocity = 1.0f;
    /// -1 left ... 1 right.
    float pan = 0.0f;

    void Describe(Fields& fields);
};

class SynthSound : public AudioClip {
  public:
    /// Longest sound, in seconds: these are effects, not music.
    static constexpr float maxLength = 4.0f;

    std::vector<SoundLayer> layers;
    /// Linear level of the loudest sample, 0 ... 1.
    float peak = 0.5f;

    /// Throws std::invalid_argument naming the first field out of range, a layer's included.
    void Validate() const;
    /// Synthesizes the samples.
    void OnLoad() override;
    void Describe(Fields& fields) override;
};

/// The layers mixed into stereo frames at audioSampleRate, the loudest sample at `peak`.
std::vector<float> SynthesizeSound(const SynthSound& sound);

}  // namespace engine
