// Tracks written as data: made at first play and a whole number of bars long,
// notes that follow the key and the chords, swing, accents, bars a part sits out,
// echoes, the dip on the beat, sounds that wrap round the seam, the mastering, and
// the fields that fail the load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/MusicTrack.h"
#include "tests/engine/audio/MusicTestSupport.h"
#include "tests/engine/data/DataTestSupport.h"

namespace music_test {
namespace {

using engine::MusicTrack;
using engine::PartPitch;
using engine::Scale;
using ::testing::HasSubstr;

// The track comes in by value because Prepare() fills it and then keeps that result. The caller's
// track stays unmade and can be changed and made again.
std::vector<float> Made(MusicTrack track) {
    track.Prepare();
    return track.Samples();
}

class MusicTrackTest : public data_test::DataTest {
  protected:
    // The types are registered before a test calls Open(), so that "MusicTrack" in a written file
    // is known when it is loaded.
    MusicTrackTest() { engine::RegisterAudioTypes(types); }
};

// The eight steps fill half a bar and repeat through both bars. The part gives no pitch, which
// makes it a drum part, so "x" is allowed.
constexpr const char* simpleTrack = R"({"type": "MusicTrack", "tempo": 120, "bars": 2,
    "parts": [{"name": "kick", "steps": "x . . . x . . .",
               "instrument": {"wave": "Sine", "frequency": 50, "pitchDrop": 24}}]})";

TEST_F(MusicTrackTest, LoadingLeavesTheTrackUnmadeAndTheFirstPlayMakesIt) {
    folder.Write("assets/Song.json", simpleTrack);
    Open();
    auto& track = engine.Assets().Load<MusicTrack>("Song");
    EXPECT_EQ(track.FrameCount(), 0u) << "start-up makes no music";
    track.Prepare();
    // FrameCount() counts stereo frames, not samples: 4 s * 48000 = 192000.
    EXPECT_EQ(track.FrameCount(), 192000u) << "2 bars at 120 beats a minute are 4 s";
    const std::vector<float> first = track.Samples();
    // Half the tempo would double the length if the music were made again, so equal samples prove
    // that the second Prepare() did nothing.
    track.tempo = 60;
    track.Prepare();
    EXPECT_EQ(track.Samples(), first) << "made once and kept";
}

TEST_F(MusicTrackTest, TheTrackIsAWholeNumberOfBars) {
    const struct {
        float tempo;
        int bars;
    } cases[] = {{100, 8}, {104, 8}, {126, 16}, {130, 16}, {37.5f, 1}, {400, 4}};
    for (const auto& c : cases) {
        MusicTrack track = OneBar(Part(PartPitch::Drum, "x . . .", TickInstrument()));
        track.tempo = c.tempo;
        track.bars = c.bars;
        // Every bar the same whole number of frames, so that the bars repeat exactly.
        const auto bar = static_cast<std::size_t>(std::lround(4 * 60.0 / c.tempo * sampleRate));
        // The bar is rounded first and then multiplied. At tempo 104 a bar is 110769.23 frames,
        // rounded to 110769, and eight are 886152; rounding the whole track at once would give
        // 886154, which is no multiple of a bar.
        const std::size_t frames = c.bars * bar;
        EXPECT_EQ(track.BarFrames(), bar) << c.tempo;
        EXPECT_EQ(track.LoopFrames(), frames) << c.tempo;
        EXPECT_NEAR(static_cast<double>(frames) / sampleRate, c.bars * 4 * 60.0 / c.tempo,
                    c.bars / sampleRate)
            << "in time within a frame a bar";
        // Sounds that ring past the end must not lengthen the buffer: it holds exactly the loop,
        // with two samples a frame.
        EXPECT_EQ(Made(track).size(), frames * channels) << c.tempo;
    }
}

// Notes count from 1, so "8" is the octave. With PartPitch::Key they count from the tonic whatever
// the chord is. With PartPitch::Chord they count from the chord's root: in A minor, chord 4 starts
// on D, so its "1" is D5, 587.33 Hz, and its "3" is F5, 698.46 Hz.
TEST_F(MusicTrackTest, NotesFollowTheKeyAndTheChords) {
    const struct {
        const char* key;
        Scale scale;
        int chord;
        PartPitch pitch;
        int octave;
        const char* note;
        double hz;
    } cases[] = {
        {"A", Scale::Minor, 1, PartPitch::Key, 4, "1", 440.0},
        {"A", Scale::Minor, 1, PartPitch::Key, 4, "3", 523.25},
        {"A", Scale::Minor, 1, PartPitch::Key, 3, "8", 440.0},
        {"A", Scale::Minor, 5, PartPitch::Key, 4, "5", 659.26},
        {"D", Scale::Dorian, 1, PartPitch::Key, 4, "6", 493.88},
        {"Bb", Scale::Mixolydian, 1, PartPitch::Key, 4, "7", 830.61},
        {"E", Scale::Phrygian, 1, PartPitch::Key, 4, "2", 349.23},
        {"C", Scale::HarmonicMinor, 1, PartPitch::Key, 4, "7", 493.88},
        {"A", Scale::Minor, 4, PartPitch::Chord, 4, "1", 587.33},
        {"A", Scale::Minor, 4, PartPitch::Chord, 4, "3", 698.46},
        {"A", Scale::Minor, 6, PartPitch::Chord, 2, "5", 261.63},
        {"G", Scale::Major, 5, PartPitch::Chord, 1, "8", 146.83},
    };
    for (const auto& c : cases) {
        // The holds stretch the note over all sixteen sixteenths, which gives the steady tone that
        // counting zero crossings needs.
        MusicTrack track =
            OneBar(Part(c.pitch, std::string(c.note) + " - - - - - - - - - - - - - - -",
                        SineInstrument(), c.octave));
        track.key = c.key;
        track.scale = c.scale;
        track.chords = {c.chord};
        // Skips the first quarter of a second, with the attack in it, and measures one full
        // second.
        const std::vector<float> left = Channel(Made(track), 0, 12000, 48000);
        // Half a hertz is far less than a semitone even at the lowest note here, about 8.7 Hz at
        // 146.83 Hz, so a wrong step cannot pass.
        EXPECT_NEAR(Frequency(left), c.hz, 0.5) << c.key << " " << c.note;
    }
}

TEST_F(MusicTrackTest, AChordSoundsItsNotesInTheOctaveAboveTheTonic) {
    // The fifth step of C major with its seventh: G B D F, taken into C4 ... B4.
    MusicTrack track =
        OneBar(Part(PartPitch::Chord, "c - - - - - - - - - - - - - - -", SineInstrument(), 4));
    track.key = "C";
    track.scale = Scale::Major;
    track.chords = {5};
    // The fourth tone adds the seventh, F, to the triad G B D.
    track.chordTones = 4;
    const std::vector<float> left = Channel(Made(track), 0, 12000, 48000);
    // The root G serves as the yardstick, as the absolute level depends on the mastering.
    const double heard = EnergyAt(left, 392.00);
    // D and F lie above B when the chord is stacked from G4, at 587.33 and 698.46 Hz. Folding them
    // into the octave from C4 brings them down to 293.66 and 349.23 Hz.
    for (double played : {293.66, 349.23, 392.00, 493.88}) {
        EXPECT_GT(EnergyAt(left, played), 0.5 * heard) << played;
    }
    // C, E and A do not belong to the chord. The other three are the D and G in neighbouring
    // octaves, which would sound if a tone were doubled or left unfolded.
    for (double silent : {261.63, 329.63, 440.0, 587.33, 783.99, 196.0}) {
        EXPECT_LT(EnergyAt(left, silent), 0.01 * heard) << silent;
    }
}

/// The first frame of each sixteenth's window whose sample rises above a tenth of the peak.
std::vector<double> Onsets(const std::vector<float>& mono, int count) {
    const double threshold = 0.1 * PeakOf(mono);
    std::vector<double> onsets;
    for (int step = 0; step < count; ++step) {
        const std::size_t from = step * framesPerSixteenthAt120;
        std::size_t i = from;
        // A window in which nothing rises ends the search at its end and gives 1.0, a whole
        // sixteenth late, so a missing tick shows up as a wrong onset. The signal must hold
        // `count` full windows; one bar at 120 holds sixteen.
        while (i < from + framesPerSixteenthAt120 && std::abs(mono[i]) < threshold) {
            ++i;
        }
        onsets.push_back(static_cast<double>(i - from) / framesPerSixteenthAt120);
    }
    return onsets;
}

TEST_F(MusicTrackTest, SwingMakesEverySecondSixteenthLate) {
    for (float swing : {0.0f, 0.2f, 0.33f}) {
        // A single token repeats through the bar, which puts a tick on each of the sixteen steps.
        MusicTrack track = OneBar(Part(PartPitch::Drum, "x", TickInstrument()));
        track.swing = swing;
        const std::vector<double> onsets = Onsets(Channel(Made(track), 0), 16);
        for (std::size_t step = 0; step < onsets.size(); ++step) {
            // Steps count from 0, so the odd ones are the off-beat sixteenths. Swing is a share of
            // a sixteenth: 0.2 delays them by 1200 of 6000 frames, while the even steps stay on
            // the grid.
            const double late = step % 2 == 1 ? swing : 0.0;
            EXPECT_NEAR(onsets[step], late, 0.002) << "swing " << swing << " step " << step;
        }
    }
}

/// A sine held for one sixteenth and gone at once: its level is easy to read back.
engine::Instrument Blip() {
    engine::Instrument blip = SineInstrument();
    blip.envelope = {0.002f, 1.0f, 1.0f, 0.002f};
    return blip;
}

TEST_F(MusicTrackTest, AccentsAreLouderThanPlainNotesAndGhostNotesSofter) {
    // All four notes have the same pitch and instrument, so only the velocity can make their peaks
    // differ.
    MusicTrack track = OneBar(Part(PartPitch::Key, "1 . . . 1! . . . 1? . . . 1 . . .", Blip()));
    const std::vector<float> left = Channel(Made(track), 0);
    const auto peakOfStep = [&](std::size_t step) {
        // The first 2000 frames cover the 2 ms attack and some of the held level, well inside the
        // 6000 frames of the step.
        return PeakOf(std::span(left).subspan(step * framesPerSixteenthAt120, 2000));
    };
    // Mastering scales the whole track by an amount this test does not know, so levels are
    // compared as ratios. An accent at 1.0 against a plain note at 0.75 gives 1.33, and a ghost
    // note at 0.4 gives 0.53.
    EXPECT_NEAR(peakOfStep(4) / peakOfStep(0), 1.0 / 0.75, 0.01) << "accent";
    EXPECT_NEAR(peakOfStep(8) / peakOfStep(0), 0.4 / 0.75, 0.01) << "ghost";
    EXPECT_NEAR(peakOfStep(12) / peakOfStep(0), 1.0, 0.01) << "the same note again";
}

TEST_F(MusicTrackTest, APartSitsOutTheBarsItDoesNotPlayIn) {
    MusicTrack track = OneBar(Part(PartPitch::Key, "1 - - - 5 - - -", SineInstrument()));
    track.bars = 4;
    // The bar pattern repeats like the steps do: over four bars the part rests in bars 0 and 2 and
    // plays in bars 1 and 3.
    track.parts[0].bars = ".x";
    const std::vector<float> samples = Made(track);
    constexpr std::size_t bar = 16 * framesPerSixteenthAt120;
    // Bar 0 follows a sounding bar as well, since the release of bar 3 wraps round to the start of
    // the loop.
    for (std::size_t index = 0; index < 4; ++index) {
        // The first 50 ms of a silent bar still hold the release of the bar before.
        const double rms = RmsOf(Channel(samples, 0, index * bar + 2400, bar - 2400));
        if (index % 2 == 0) {
            EXPECT_LT(rms, 1e-4) << "bar " << index;
        } else {
            EXPECT_GT(rms, 0.05) << "bar " << index;
        }
    }
}

TEST_F(MusicTrackTest, EchoesAnswerFromTheOtherSideAndFadeAway) {
    engine::TrackPart part = Part(PartPitch::Key, "1 . . . . . . . . . . . . . . .", Blip());
    // With the note wholly on the left, whatever is heard on the right can only be an echo.
    part.pan = -1.0f;
    part.echo = 0.5f;
    // The echoes come two sixteenths apart, at steps 2, 4, 6 and so on. The first has half the
    // note's level and each later one half of the one before.
    part.echoSteps = 2;
    part.echoFeedback = 0.5f;
    const std::vector<float> samples = Made(OneBar(part));
    const auto level = [&](std::size_t channel, std::size_t step) {
        return PeakOf(Channel(samples, channel, step * framesPerSixteenthAt120, 2000));
    };
    const double hit = level(0, 0);
    EXPECT_LT(level(1, 0), 1e-3 * hit) << "hard left";
    EXPECT_NEAR(level(1, 2) / hit, 0.5, 0.01) << "the first echo, on the right";
    EXPECT_LT(level(0, 2), 1e-3 * hit);
    EXPECT_NEAR(level(0, 4) / hit, 0.25, 0.01) << "the second, back on the left";
    EXPECT_NEAR(level(1, 6) / hit, 0.125, 0.01);
    // The fourth echo would be 0.0625 of the note, about 24 dB down, and is dropped. The third, at
    // 0.125 or 18 dB down, is still kept. Both sides are added up so that it cannot hide on
    // either.
    EXPECT_LT(level(0, 8) + level(1, 8), 1e-3 * hit)
        << "echoes 20 dB under a plain note are left out";
}

TEST_F(MusicTrackTest, ADuckedPartDipsJustAfterEachBeat) {
    // One held note has a constant level of its own, so changes in level after its attack come
    // from the ducking.
    engine::TrackPart pad =
        Part(PartPitch::Key, "1 - - - - - - - - - - - - - - -", SineInstrument());
    pad.duck = 0.8f;
    const std::vector<float> left = Channel(Made(OneBar(pad)), 0);
    // Beat 0 is not measured, because there the note's own attack overlaps the dip.
    for (std::size_t beat = 1; beat < 4; ++beat) {
        const std::size_t start = beat * 4 * framesPerSixteenthAt120;
        // From 10 to 30 ms after the beat, while the part is still pushed down.
        const double dipped =
            RmsOf(std::vector<float>(left.begin() + start + 480, left.begin() + start + 1440));
        // From about 417 to 479 ms after the beat, shortly before the next one at 500 ms. For the
        // last beat this ends at frame 95000 of 96000, still inside the bar.
        const double recovered =
            RmsOf(std::vector<float>(left.begin() + start + 20000, left.begin() + start + 23000));
        EXPECT_LT(dipped, 0.4 * recovered) << "beat " << beat;
    }
}

TEST_F(MusicTrackTest, ASoundRingingPastTheEndGoesOnAtTheStart) {
    engine::Instrument bell = SineInstrument();
    // The decay and the release of 0.3 s each outlast the 0.125 s left after the last sixteenth
    // begins.
    bell.envelope = {0.001f, 0.3f, 0.0f, 0.3f};
    MusicTrack track = OneBar(Part(PartPitch::Key, ". . . . . . . . . . . . . . . 1", bell));
    const std::vector<float> samples = Made(track);
    // No note starts in the first 100 ms, so the level there can only be the tail carried over
    // from the end. A tail cut off at the end would leave silence.
    EXPECT_GT(RmsOf(Channel(samples, 0, 0, 4800)), 0.05) << "the last note rings on";
    for (std::size_t channel = 0; channel < channels; ++channel) {
        const Steps steps = StepsOf(samples, channel);
        // The jump from the last frame to the first may be no larger than the steps the wave takes
        // anyway. The fixed limit below also holds if the loop had a large jump somewhere inside.
        EXPECT_LE(steps.seam, steps.inside);
        EXPECT_LT(steps.seam, 0.1);
    }
}

engine::Instrument Kick() {
    engine::Instrument kick;
    kick.wave = engine::OscillatorShape::Sine;
    kick.frequency = 50;
    kick.pitchDrop = 24;
    // With no sustain the kick dies away by itself, leaving short peaks with gaps between them,
    // unlike the steady sines it is tested beside.
    kick.envelope = {0.001f, 0.15f, 0.0f, 0.05f};
    return kick;
}

TEST_F(MusicTrackTest, EveryTrackIsMasteredToOneLoudnessUnderTheCeiling) {
    const struct {
        const char* what;
        engine::TrackPart part;
        float volume;
    } cases[] = {
        {"quiet sine", Part(PartPitch::Key, "1 - - - 3 - - - 5 - - - 8 - - -", SineInstrument()),
         -40},
        {"loud sine", Part(PartPitch::Key, "1 - 3 - 5 - 8 -", SineInstrument()), 12},
        {"kicks", Part(PartPitch::Drum, "x . . . x . . . x . . x . . . .", Kick()), 0},
    };
    // Each case is copied because the table is const and the volume still has to be written into
    // its part.
    for (auto c : cases) {
        // The volume acts before the mastering, so parts set from -40 to 12 must all come out at
        // the same loudness.
        c.part.volume = c.volume;
        MusicTrack track = OneBar(c.part);
        track.bars = 4;
        const std::vector<float> samples = Made(track);
        EXPECT_NEAR(MeterLoudness(samples), MusicTrack::loudness, 0.5) << c.what;
        EXPECT_LE(PeakOf(samples), MusicTrack::peakCeiling) << c.what;
    }
    // Ticks far apart have peaks too high for the loudness: they are rounded off under the
    // ceiling, and the track is as loud as that leaves it.
    const std::vector<float> ticks =
        Made(OneBar(Part(PartPitch::Drum, "x . . . . . . .", TickInstrument())));
    // Eight steps between ticks are a full second with only a few milliseconds of sound in it, so
    // the average is low however high the peaks are.
    EXPECT_LE(PeakOf(ticks), MusicTrack::peakCeiling);
    EXPECT_LT(MeterLoudness(ticks), MusicTrack::loudness);
}

TEST_F(MusicTrackTest, TheSameTrackIsMadeTheSameEveryTime) {
    engine::TrackPart hats = Part(PartPitch::Drum, "x x x x", TickInstrument());
    hats.instrument.filter = engine::FilterMode::HighPass;
    hats.instrument.cutoff = 7000;
    // Two tracks are built and made separately and compared sample for sample. The noise must
    // therefore begin from the same state for each track and the filter must carry nothing over; a
    // generator shared between tracks and running on would fail this.
    EXPECT_EQ(Made(OneBar(hats)), Made(OneBar(hats)));
}

TEST_F(MusicTrackTest, AFieldOutOfRangeFailsTheLoadNamingIt) {
    // The object is left open on purpose: the cases that use it add the closing brace and bracket
    // after it.
    const std::string part = R"({"name": "bass", "pitch": "Chord", "steps": "1 . 5 .")";
    // Each case breaks one rule, so the message can be tied to one field. Limits may depend on two
    // fields together: at tempo 30 a bar lasts 8 s, so 16 bars would take 128 s, over the 60 s
    // allowed, though each value is valid alone.
    const struct {
        std::string fields;
        const char* message;
    } cases[] = {
        {R"("tempo": 0, "parts": [)" + part + "}]", "tempo must lie above 0 and at most 400"},
        {R"("bars": 0, "parts": [)" + part + "}]", "bars must be at least 1"},
        {R"("tempo": 30, "bars": 16, "parts": [)" + part + "}]",
         "bars at this tempo last longer than 60 s"},
        {R"("key": "H", "parts": [)" + part + "}]", "key \"H\" is not a note name"},
        {R"("scale": "Blues", "parts": [)" + part + "}]", "unknown enumerator \"Blues\""},
        {R"("chords": [1, 8], "parts": [)" + part + "}]", "chords are steps of the key"},
        {R"("chords": [], "parts": [)" + part + "}]", "chords needs at least one chord"},
        {R"("chordTones": 5, "parts": [)" + part + "}]", "chordTones must be 3 or 4"},
        {R"("swing": 0.6, "parts": [)" + part + "}]", "swing must lie between 0 and 0.5"},
        {R"("parts": [])", "a track needs at least one part"},
        {R"("parts": [{"name": "bass", "pitch": "Chord", "steps": "1 . y ."}])",
         "part \"bass\": pattern step \"y\" is none of"},
        {R"("parts": [{"name": "bass", "pitch": "Chord", "steps": "1 . 23 ."}])",
         "a note from 1 to 22"},
        {R"("parts": [{"name": "bass", "pitch": "Chord", "steps": " "}])",
         "a pattern needs at least one step"},
        {R"("parts": [{"name": "kick", "steps": "x . 1 ."}])",
         "part \"kick\": a drum part plays \"x\", not notes or chords"},
        {R"("parts": [{"name": "lead", "pitch": "Key", "steps": "c"}])", "\"c\" plays the chord"},
        {R"("parts": [{"name": "lead", "pitch": "Key", "steps": "x"}])", "\"x\" is for drum parts"},
        {R"("parts": [{"name": "pad", "steps": "x", "bars": "x-"}])", "bars are written with"},
        {R"("parts": [{"name": "pad", "steps": "x", "pan": 2}])", "pan must lie between -1 and 1"},
        {R"("parts": [{"name": "pad", "steps": "x", "echoFeedback": 1}])", "echoFeedback"},
        {R"("parts": [{"name": "pad", "steps": "x", "instrument": {"unison": 9}}])",
         "part \"pad\": instrument: unison must lie between 1 and 8"},
        {R"("parts": [{"name": "pad", "steps": "x", "instrument": {"cutoff": 5}}])",
         "cutoff must lie between 20 and 20000 Hz"},
        {R"("parts": [{"name": "pad", "steps": "x", "instrument": {"envelope": {"decay": 0}}}])",
         "decays and the release must lie between 0.001 and 4 s"},
        {R"("parts": [{"name": "pad", "steps": "x", "instrument": {"wave": "Noise"}}])",
         "unknown enumerator \"Noise\""},
    };
    for (const auto& c : cases) {
        // The same file is overwritten for each case, so Open() has to follow before the asset is
        // asked for again.
        folder.Write("assets/Song.json", R"({"type": "MusicTrack", )" + c.fields + "}");
        Open();
        // The error has to name the file as well as the fault, so that whoever edits the data can
        // find the place.
        EXPECT_THAT(AssetLoadError("Song"),
                    ::testing::AllOf(HasSubstr("assets/Song.json"), HasSubstr(c.message)))
            << c.fields;
    }
}

}  // namespace
}  // namespace music_test
