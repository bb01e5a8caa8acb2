// A part's pattern as written in a track file: one token per sixteenth note,
// separated by spaces. "." rests, "-" holds the note before, "x" strikes a drum,
// "c" plays the chord of the moment, a number plays a step of the chord or the key
// (1 the root, 3 its third, 8 its octave). A token may end in "!" for an accent or
// "?" for a ghost note.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct PatternStep {
    enum class Kind { Rest, Hold, Hit, Chord, Note };
    /// The loudness of a plain, an accented and a ghost note.
    static constexpr float plainVelocity = 0.75f;
    static constexpr float accentVelocity = 1.0f;
    static constexpr float ghostVelocity = 0.4f;
    /// Highest number a note token may have: two octaves and a half above the root.
    static constexpr int highestNote = 22;

    Kind kind = Kind::Rest;
    /// 1 ... highestNote for a note.
    int number = 0;
    float velocity = plainVelocity;
};

/// The steps of `text`. Throws std::invalid_argument naming the first token that is none of
/// the above, and for a pattern without a step.
std::vector<PatternStep> ParsePattern(std::string_view text);

}  // namespace engine
