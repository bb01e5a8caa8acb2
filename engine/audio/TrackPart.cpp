// A drum part has no notes and a key part no chord: a token its pitch cannot play
// is a mistake in the file, refused when it is read.
#include "engine/audio/TrackPart.h"

#include <stdexcept>
#include <vector>

#include "engine/audio/StepPattern.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

// Both ends count as inside; a NaN fails the comparisons and is refused.
bool Within(float value, float low, float high) {
    return value >= low && value <= high;
}

}  // namespace

void TrackPart::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("instrument", instrument);
    fields.Add("pitch", pitch);
    fields.Add("octave", octave);
    fields.Add("steps", steps);
    fields.Add("bars", bars);
    fields.Add("volume", volume);
    fields.Add("pan", pan);
    fields.Add("gate", gate);
    fields.Add("echo", echo);
    fields.Add("echoSteps", echoSteps);
    fields.Add("echoFeedback", echoFeedback);
    fields.Add("duck", duck);
}

void TrackPart::Validate() const {
    // Puts the part's name in front of every message, so an error in a track of many parts can be
    // traced to one of them.
    const auto require = [&](bool condition, const std::string& what) {
        if (!condition) {
            throw std::invalid_argument("part \"" + name + "\": " + what);
        }
    };
    // Declared outside the try block because the token checks below still need it.
    std::vector<PatternStep> pattern;
    try {
        instrument.Validate();
        pattern = ParsePattern(steps);
    } catch (const std::invalid_argument& error) {
        // Always throws: the instrument's or parser's own message is passed on with the part's
        // name added, and the loop below never sees a pattern that failed to parse.
        require(false, error.what());
    }
    for (const PatternStep& step : pattern) {
        using Kind = PatternStep::Kind;
        // Rests and holds pass all three checks, since they have no pitch of their own.
        require(pitch != PartPitch::Drum || step.kind == Kind::Hit || step.kind == Kind::Rest ||
                    step.kind == Kind::Hold,
                "a drum part plays \"x\", not notes or chords");
        // The sequencer plays a hit at the instrument's own frequency, so in a pitched part it
        // would ignore chord, key and octave.
        require(pitch == PartPitch::Drum || step.kind != Kind::Hit,
                "\"x\" is for drum parts; notes are numbers");
        require(pitch != PartPitch::Key || step.kind != Kind::Chord,
                "\"c\" plays the chord, which only a part that follows the chords has");
    }
    require(octave >= 0 && octave <= 7, "octave must lie between 0 and 7");
    // An empty string passes, as nothing in it can mismatch; PlaysIn takes it as every bar.
    require(bars.find_first_not_of("x.") == std::string::npos,
            "bars are written with \"x\" (playing) and \".\" (silent)");
    require(Within(volume, -60, 12), "volume must lie between -60 and 12 dB");
    require(Within(pan, -1, 1), "pan must lie between -1 and 1");
    require(Within(gate, 0.05f, 1), "gate must lie between 0.05 and 1");
    require(Within(echo, 0, 1), "echo must lie between 0 and 1");
    require(echoSteps >= 1 && echoSteps <= 16, "echoSteps must lie between 1 and 16");
    // Staying below 1 makes each later echo quieter than the one before.
    require(Within(echoFeedback, 0, 0.9f), "echoFeedback must lie between 0 and 0.9");
    require(Within(duck, 0, 1), "duck must lie between 0 and 1");
}

bool TrackPart::PlaysIn(int bar) const {
    // The empty test must come first, or the remainder would divide by zero. With "xx." bar 3
    // wraps to the first character and plays, while bar 5 falls on the dot and is silent. Bars
    // must not be negative.
    return bars.empty() || bars[static_cast<std::size_t>(bar) % bars.size()] == 'x';
}

}  // namespace engine
