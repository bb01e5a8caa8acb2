// One part of a track (the kick, the bass, the pad, ...): its instrument, what its
// pattern's notes follow, and where it sits in the mix.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/SynthVoice.h"
#include "engine/base/EnumNames.h"

namespace engine {

class Fields;

/// What a part's pattern plays: drum hits at the instrument's own frequency, notes of the
/// chord of the moment (and "c", the whole chord), or steps of the track's key.
enum class PartPitch { Drum, Chord, Key };

constexpr std::string_view EnumNameOf(PartPitch value) {
    switch (value) {
        case PartPitch::Drum:
            return "Drum";
        case PartPitch::Chord:
            return "Chord";
        case PartPitch::Key:
            return "Key";
    }
    return {};
}

struct TrackPart {
    std::string name;
    Instrument instrument;
    PartPitch pitch = PartPitch::Drum;
    /// Octave of the root its notes are counted from (4 holds middle C).
    int octave = 3;
    /// The pattern (see StepPattern.h), repeated over the whole track.
    std::string steps;
    /// Which bars the part plays in, one character a bar, "x" playing and "." silent, repeated
    /// over the track; empty plays every bar.
    std::string bars;
    /// Decibels.
    float volume = 0.0f;
    /// -1 left ... 1 right.
    float pan = 0.0f;
    /// Fraction of its written length a note is held before its release.
    float gate = 1.0f;
    /// Level of the first echo, 0 for none; later echoes fall by `echoFeedback` each and
    /// answer from the other side.
    float echo = 0.0f;
    /// Sixteenth notes between echoes.
    int echoSteps = 3;
    float echoFeedback = 0.4f;
    /// How far the part dips on every beat, 0 ... 1: the pumping of dance music.
    float duck = 0.0f;

    void Describe(Fields& fields);
    /// Throws std::invalid_argument naming the part and the first setting out of range, a
    /// pattern that does not parse, or a token its pitch cannot play.
    void Validate() const;
    /// Whether the part plays in bar `bar` (counted from 0).
    bool PlaysIn(int bar) const;
};

}  // namespace engine
