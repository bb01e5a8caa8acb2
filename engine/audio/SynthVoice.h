// One instrument of the music synthesizer: oscillators and noise through a filter,
// shaped by envelopes. Kicks, snares, claps, hats, basses, pads, stabs and leads
// are all settings of this one voice, so a track names its instruments in data.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/EnumNames.h"

namespace engine {

class Fields;

enum class OscillatorShape { Sine, Triangle, Saw, Square, Organ };

constexpr std::string_view EnumNameOf(OscillatorShape value) {
    switch (value) {
        case OscillatorShape::Sine:
            return "Sine";
        case OscillatorShape::Triangle:
            return "Triangle";
        case OscillatorShape::Saw:
            return "Saw";
        case OscillatorShape::Square:
            return "Square";
        case OscillatorShape::Organ:
            return "Organ";
    }
    return {};
}

enum class FilterMode { Off, LowPass, BandPass, HighPass };

constexpr std::string_view EnumNameOf(FilterMode value) {
    switch (value) {
        case FilterMode::Off:
            return "Off";
        case FilterMode::LowPass:
            return "LowPass";
        case FilterMode::BandPass:
            return "BandPass";
        case FilterMode::HighPass:
            return "HighPass";
    }
    return {};
}

/// Seconds, and a level for the sustain: a linear rise, an exponential fall to the sustain
/// level while the note is held, an exponential fall to silence after it.
struct Envelope {
    float attack = 0.002f;
    /// Time constant of the fall from the peak to the sustain level.
    float decay = 0.2f;
    /// 0 ... 1; at 0 the sound dies away by itself however long the note is held.
    float sustain = 0.0f;
    /// Time constant of the fall after the note ends.
    float release = 0.05f;

    void Describe(Fields& fields);
};

struct Instrument {
    /// Longest sound one note makes, in seconds: held notes are cut there.
    static constexpr float maxSoundLength = 8.0f;

    OscillatorShape wave = OscillatorShape::Saw;
    /// Level of the oscillators, 0 ... 1; 0 for instruments of noise alone.
    float tone = 1.0f;
    /// Oscillators played together, spread over `detune` cents: a fuller sound.
    int unison = 1;
    float detune = 0.0f;
    /// Level of a sine an octave below the note.
    float sub = 0.0f;
    /// Level of white noise.
    float noise = 0.0f;
    /// Hz of an unpitched instrument (a drum): its oscillators play this frequency.
    float frequency = 55.0f;
    /// Semitones above the note that the pitch starts at, falling back with the time
    /// constant `pitchDecay` (seconds): the thump of a kick, the snap of a tom.
    float pitchDrop = 0.0f;
    float pitchDecay = 0.03f;
    FilterMode filter = FilterMode::Off;
    /// Hz.
    float cutoff = 8000.0f;
    /// Quality of the filter: 0.707 is flat, higher rings at the cut-off.
    float resonance = 0.707f;
    /// Octaves the cut-off opens by at the start of a note, closing with `filterDecay` s.
    float filterSweep = 0.0f;
    float filterDecay = 0.1f;
    Envelope envelope;
    /// Attacks in quick succession, `burstGap` s apart, the last one left to die away: a clap.
    int bursts = 1;
    float burstGap = 0.01f;
    /// Saturation, 0 for none: warmth and grit for basses and kicks.
    float drive = 0.0f;

    void Describe(Fields& fields);
    /// Throws std::invalid_argument naming the first setting out of range.
    void Validate() const;
};

/// Frames from the start of a note held for `heldFrames` to its silence: its release ends it,
/// or its decay when the envelope has no sustain and dies out sooner; at most maxSoundLength.
std::size_t SoundFrames(const Instrument& instrument, std::size_t heldFrames);

/// The instrument's sound at `frequency` before its loudness envelope, in mono at
/// audioSampleRate: oscillators, noise, filter and saturation, the same whatever the note's
/// length, so that one tone serves every length of a note.
std::vector<float> RenderTone(const Instrument& instrument, double frequency, std::size_t frames);

/// `tone` under the envelope of a note held for `heldFrames`: SoundFrames long, or as long as
/// the tone when that is shorter.
std::vector<float> ShapeNote(const Instrument& instrument, std::span<const float> tone,
                             std::size_t heldFrames);

/// One note of the instrument, peaking near 1 before any velocity: the tone and its envelope.
std::vector<float> RenderVoice(const Instrument& instrument, double frequency,
                               std::size_t heldFrames);

}  // namespace engine
