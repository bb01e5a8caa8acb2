// How tracks write music: the tonic's name, the steps of each scale, and the tokens
// of a pattern, with the ones that are refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/audio/MusicKey.h"
#include "engine/audio/StepPattern.h"

namespace {

using engine::MusicKey;
using engine::PatternStep;
using engine::Scale;
using Kind = engine::PatternStep::Kind;
using ::testing::HasSubstr;

TEST(MusicNotationTest, TonicsAreNamedWithAnOptionalSharpOrFlat) {
    const struct {
        const char* name;
        int tonic;
    } cases[] = {{"C", 0},   {"C#", 1}, {"Db", 1},  {"E", 4}, {"F", 5},
                 {"Bb", 10}, {"B", 11}, {"Cb", 11}, {"A", 9}};
    // The tonic is counted in semitones from C. A sharp adds one and a flat takes one off,
    // wrapping within the octave: Cb is 0 - 1, which becomes 11.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::TonicFromName(c.name), c.tonic) << c.name;
    }
    // Lower case, a leading space and a second accidental are each refused; nothing is trimmed or
    // partly read.
    for (const char* wrong : {"", "H", "c", "A#b", " A", "Bbb", "E##"}) {
        EXPECT_THROW(engine::TonicFromName(wrong), std::invalid_argument) << wrong;
    }
}

TEST(MusicNotationTest, ScaleStepsClimbThroughTheOctaves) {
    // Steps count from 0 at the tonic. A4 is 12 * (4 + 1) + 9 = 69. Step -1 is the seventh step
    // one octave lower, 10 - 12 = -2 semitones, hence 67.
    const MusicKey aMinor{9, Scale::Minor};
    EXPECT_EQ(aMinor.Note(0, 4), 69) << "A4 is 440 Hz";
    EXPECT_EQ(aMinor.Note(2, 4), 72) << "the minor third";
    EXPECT_EQ(aMinor.Note(7, 4), 81) << "an octave up";
    EXPECT_EQ(aMinor.Note(-1, 4), 67) << "the step below the tonic";
    EXPECT_EQ(aMinor.Note(-7, 4), 57);
    const struct {
        Scale scale;
        int semitones[7];
    } cases[] = {
        {Scale::Major, {0, 2, 4, 5, 7, 9, 11}},    {Scale::Minor, {0, 2, 3, 5, 7, 8, 10}},
        {Scale::Dorian, {0, 2, 3, 5, 7, 9, 10}},   {Scale::Mixolydian, {0, 2, 4, 5, 7, 9, 10}},
        {Scale::Phrygian, {0, 1, 3, 5, 7, 8, 10}}, {Scale::HarmonicMinor, {0, 2, 3, 5, 7, 8, 11}}};
    for (const auto& c : cases) {
        const MusicKey key{0, c.scale};
        for (int step = 0; step < 7; ++step) {
            EXPECT_EQ(key.Semitones(step), c.semitones[step]) << step;
            // Fourteen steps are two octaves of a seven-step scale, so each gains 24 semitones.
            EXPECT_EQ(key.Semitones(step + 14), c.semitones[step] + 24) << step;
        }
    }
    EXPECT_NEAR(engine::NoteFrequency(69), 440.0, 1e-9);
    EXPECT_NEAR(engine::NoteFrequency(57), 220.0, 1e-9);
}

TEST(MusicNotationTest, APatternIsOneTokenASixteenth) {
    // Spaces, newlines and the bar line only separate tokens, leaving seven steps. An exclamation
    // mark accents a step and a question mark makes it a ghost; steps that are not notes keep
    // number 0.
    const std::vector<PatternStep> steps = engine::ParsePattern(" x! . -  c? | 12 5!\n1 ");
    const struct {
        Kind kind;
        int number;
        float velocity;
    } expected[] = {
        {Kind::Hit, 0, PatternStep::accentVelocity},  {Kind::Rest, 0, PatternStep::plainVelocity},
        {Kind::Hold, 0, PatternStep::plainVelocity},  {Kind::Chord, 0, PatternStep::ghostVelocity},
        {Kind::Note, 12, PatternStep::plainVelocity}, {Kind::Note, 5, PatternStep::accentVelocity},
        {Kind::Note, 1, PatternStep::plainVelocity}};
    // A different count has to stop the test here, since the loop below indexes the expected steps
    // by the parsed size.
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].kind, expected[i].kind) << i;
        EXPECT_EQ(steps[i].number, expected[i].number) << i;
        EXPECT_EQ(steps[i].velocity, expected[i].velocity) << i;
    }
}

// Text with no tokens fails as a whole, while a bad token is quoted in the message. "-3" is one
// token, not a hold followed by a note.
TEST(MusicNotationTest, TokensThatAreNoStepAreRefused) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "at least one step"},
        {" | ", "at least one step"},
        {"x y", "pattern step \"y\""},
        {"0", "pattern step \"0\""},
        {"23", "a note from 1 to 22"},
        {"-3", "pattern step \"-3\""},
        {".!", "a rest or a hold has no loudness"},
        {"x!!", "pattern step \"x!!\""},
        {"1.5", "pattern step \"1.5\""},
    };
    for (const auto& c : cases) {
        try {
            engine::ParsePattern(c.text);
            // Reached only if the parser returned normally; this is what makes a wrongly accepted
            // pattern fail.
            ADD_FAILURE() << "accepted \"" << c.text << "\"";
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

}  // namespace
