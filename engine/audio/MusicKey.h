// The key a track is written in: a tonic and a scale. Patterns name notes as steps of
// the scale, so a part moves to another key without a change to its pattern.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/base/EnumNames.h"

namespace engine {

enum class Scale { Major, Minor, Dorian, Mixolydian, Phrygian, HarmonicMinor };

constexpr std::string_view EnumNameOf(Scale value) {
    switch (value) {
        case Scale::Major:
            return "Major";
        case Scale::Minor:
            return "Minor";
        case Scale::Dorian:
            return "Dorian";
        case Scale::Mixolydian:
            return "Mixolydian";
        case Scale::Phrygian:
            return "Phrygian";
        case Scale::HarmonicMinor:
            return "HarmonicMinor";
    }
    return {};
}

struct MusicKey {
    /// Semitones of the tonic above C, 0 ... 11.
    int tonic = 9;
    Scale scale = Scale::Minor;

    /// Semitones above the tonic of the scale step `step` (0 is the tonic, 7 the tonic an
    /// octave up, -1 the step below the tonic).
    int Semitones(int step) const;
    /// The MIDI note of scale step `step` in octave `octave` (octave 4 holds middle C, so the
    /// tonic of A in octave 4 is 440 Hz).
    int Note(int step, int octave) const;
};

/// The tonic's name, "C" ... "B" with an optional "#" or "b": "F#", "Bb". Throws
/// std::invalid_argument for any other text.
int TonicFromName(std::string_view name);

/// Hz of a MIDI note, 69 being 440 Hz.
double NoteFrequency(double note);

}  // namespace engine
