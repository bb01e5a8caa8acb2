// Patterns are read when the track is loaded, so that a typing error in one fails
// the load naming the token rather than being heard as a missing note.
#include "engine/audio/StepPattern.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Splits a pattern's text into tokens and turns each into one step, in the order written.
// ParsePattern finds the token bounds, and ParseToken strips a loudness mark from the end before
// matching what is left against the symbols and then the note numbers. The first bad token throws,
// so a caller gets the whole pattern or nothing.
PatternStep ParseToken(std::string_view token) {
    PatternStep step;
    std::string_view body = token;
    // A lone "!" or "?" keeps its character and fails below as a number. Only one mark is taken
    // off, so "5?!" leaves "5?" and fails too.
    if (body.size() > 1 && (body.back() == '!' || body.back() == '?')) {
        step.velocity =
            body.back() == '!' ? PatternStep::accentVelocity : PatternStep::ghostVelocity;
        body.remove_suffix(1);
    }
    using Kind = PatternStep::Kind;
    if (body == "." || body == "-") {
        if (body.size() != token.size()) {
            throw std::invalid_argument("pattern step \"" + std::string(token) +
                                        "\": a rest or a hold has no loudness");
        }
        step.kind = body == "." ? Kind::Rest : Kind::Hold;
        return step;
    }
    if (body == "x" || body == "c") {
        step.kind = body == "x" ? Kind::Hit : Kind::Chord;
        return step;
    }
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), step.number);
    // Parsing must reach the end of the body, or "12a" would pass as 12.
    if (error != std::errc{} || end != body.data() + body.size() || step.number < 1 ||
        step.number > PatternStep::highestNote) {
        throw std::invalid_argument(
            "pattern step \"" + std::string(token) +
            "\" is none of \".\", \"-\", \"x\", \"c\" or a note from 1 to " +
            std::to_string(PatternStep::highestNote) + ", with an optional \"!\" or \"?\"");
    }
    step.kind = Kind::Note;
    return step;
}

}  // namespace

std::vector<PatternStep> ParsePattern(std::string_view text) {
    std::vector<PatternStep> steps;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t\n|", at);
        if (at == std::string_view::npos) {
            break;
        }
        // At the last token the search finds nothing, and the minimum turns that into the text's
        // end. Bars only separate: "x . | x" gives three steps.
        const std::size_t end = std::min(text.find_first_of(" \t\n|", at), text.size());
        steps.push_back(ParseToken(text.substr(at, end - at)));
        at = end;
    }
    if (steps.empty()) {
        throw std::invalid_argument("a pattern needs at least one step");
    }
    return steps;
}

}  // namespace engine
