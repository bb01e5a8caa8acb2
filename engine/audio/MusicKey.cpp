// Steps past the seventh wrap into the next octave, so patterns can climb above the
// tonic's octave and fall below it.
#include "engine/audio/MusicKey.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using ScaleSteps = std::array<int, 7>;

// Each row starts at 0, rises and stays below 12, so Semitones only has to add whole octaves to an
// entry.
constexpr ScaleSteps StepsOf(Scale scale) {
    switch (scale) {
        case Scale::Major:
            return {0, 2, 4, 5, 7, 9, 11};
        case Scale::Minor:
            return {0, 2, 3, 5, 7, 8, 10};
        case Scale::Dorian:
            return {0, 2, 3, 5, 7, 9, 10};
        case Scale::Mixolydian:
            return {0, 2, 4, 5, 7, 9, 10};
        case Scale::Phrygian:
            return {0, 1, 3, 5, 7, 8, 10};
        case Scale::HarmonicMinor:
            return {0, 2, 3, 5, 7, 8, 11};
    }
    // Reached only by a value outside the enum; every step then falls on a tonic.
    return {};
}

// Rounds down where plain division rounds towards zero: -1 by 7 gives -((1 + 6) / 7) = -1, not 0.
// The divisor must be positive.
int FloorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

int MusicKey::Semitones(int step) const {
    const int octave = FloorDiv(step, 7);
    // The index stays in 0 ... 6 below the tonic too: step -1 has octave -1 and index 6, in Minor
    // -12 + 10 = -2.
    return 12 * octave + StepsOf(scale)[static_cast<std::size_t>(step - 7 * octave)];
}

int MusicKey::Note(int step, int octave) const {
    return 12 * (octave + 1) + tonic + Semitones(step);
}

int TonicFromName(std::string_view name) {
    // A letter's position is its semitone above C, the spaces filling the gaps: F is at 5, B at
    // 11.
    constexpr std::string_view letters = "C D EF G A B";
    const std::size_t letter = name.empty() ? std::string_view::npos : letters.find(name[0]);
    const std::string_view accidental = name.empty() ? name : name.substr(1);
    // A space would be found in the letters, so it is refused separately.
    if (letter == std::string_view::npos || name[0] == ' ' ||
        (accidental != "" && accidental != "#" && accidental != "b")) {
        throw std::invalid_argument("key \"" + std::string(name) +
                                    "\" is not a note name such as \"A\", \"F#\" or \"Bb\"");
    }
    const int shift = accidental == "#" ? 1 : accidental == "b" ? -1 : 0;
    // Adding 12 keeps "Cb" from going negative: (0 - 1 + 12) % 12 = 11.
    return (static_cast<int>(letter) + shift + 12) % 12;
}

double NoteFrequency(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace engine
