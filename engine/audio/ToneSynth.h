// Short tones made in code: one waveform gliding from a start to an end
// frequency under an attack and release envelope, the blips of the game's sounds.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/EnumNames.h"

namespace engine {

class Fields;

enum class Waveform { Sine, Triangle, Square };

constexpr std::string_view EnumNameOf(Waveform value) {
    switch (value) {
        case Waveform::Sine:
            return "Sine";
        case Waveform::Triangle:
            return "Triangle";
        case Waveform::Square:
            return "Square";
    }
    return {};
}

struct Tone {
    /// Longest tone, in seconds: tones are blips and loops, not tracks.
    static constexpr float maxDuration = 60.0f;

    Waveform waveform = Waveform::Sine;
    /// Hz at the first frame; the frequency moves linearly to endFrequency at the last.
    float startFrequency = 440.0f;
    /// Hz.
    float endFrequency = 440.0f;
    /// Seconds.
    float duration = 0.1f;
    /// Seconds of linear rise from silence at the start.
    float attack = 0.0f;
    /// Seconds of linear fall to silence at the end.
    float release = 0.0f;
    /// Linear peak level, 0 ... 1.
    float volume = 1.0f;

    void Describe(Fields& fields);
    /// Throws std::invalid_argument naming the first value out of range: a duration outside
    /// (0, maxDuration], a frequency outside (0, half the sample rate), a negative attack or
    /// release, or the two longer than the tone, a volume outside 0 ... 1.
    void Validate() const;
};

/// The tone as stereo frames at audioSampleRate, the same sound on both channels. Validates
/// the tone first.
std::vector<float> SynthesizeTone(const Tone& tone);

}  // namespace engine
