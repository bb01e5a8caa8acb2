// Beat loops made in code: made when first played and not when loaded, a whole
// number of beats long, a kick at every beat, at their volume, the same on every
// build, and the fields checked at load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/BeatLoopClip.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/data/DataTestSupport.h"

namespace audio_test {
namespace {

using engine::BeatLoopClip;
using ::testing::HasSubstr;

/// The frame a beat starts at: beats are not a whole number of frames apart.
std::size_t BeatFrame(double tempo, int beat) {
    // Rounds once, from the start of the loop, so a beat is at most half a frame off however late
    // it comes. At tempo 130, beat 8 falls at 177230.77 and gives 177231, while eight beats
    // rounded one by one to 22154 would drift to 177232.
    return static_cast<std::size_t>(std::lround(beat * 60.0 / tempo * engine::audioSampleRate));
}

// Sets the fields before Prepare, because a loop that has been made no longer follows them.
BeatLoopClip Made(float tempo, int bars = 2, float rootFrequency = 55.0f, float volume = 0.7f) {
    BeatLoopClip clip;
    clip.tempo = tempo;
    clip.bars = bars;
    clip.rootFrequency = rootFrequency;
    clip.volume = volume;
    clip.Prepare();
    return clip;
}

/// `frames` frames of the clip from `start`.
std::span<const float> Window(const BeatLoopClip& clip, std::size_t start, std::size_t frames) {
    // Start and length are counted in frames and turned into samples here. The window must lie
    // within the clip, as subspan does not check it, and the clip must outlive the view.
    return std::span<const float>(clip.Samples())
        .subspan(start * engine::audioChannels, frames * engine::audioChannels);
}

class BeatLoopClipTest : public data_test::DataTest {
  protected:
    // The scene and clip files name their types as text, so the audio types are registered before
    // a test loads anything.
    BeatLoopClipTest() { engine::RegisterAudioTypes(types); }

    // Loads a scene whose source refers to the given clip but does not play it; starting the sound
    // is left to the test.
    engine::AudioSource& SpeakerPlaying(const std::string& clipFile) {
        folder.Write("assets/Groove.json", clipFile);
        engine::Scene& scene = LoadText("Club", R"({"objects": [{"name": "Speaker",
            "components": [{"type": "AudioSource", "clip": {"$asset": "Groove"}, "loop": true}]}]})");
        return *scene.Find("Speaker")->GetComponent<engine::AudioSource>();
    }

    std::span<const float> LastBlock() {
        // Casting to a reference throws if the output is of another kind, so a wrong output cannot
        // pass for silence.
        return dynamic_cast<engine::NullAudioOutput&>(engine.Audio().Output()).LastBlock();
    }
};

TEST_F(BeatLoopClipTest, LoadingLeavesTheLoopUnmadeAndTheFirstPlayMakesIt) {
    engine::AudioSource& source =
        SpeakerPlaying(R"({"type": "BeatLoopClip", "tempo": 120, "bars": 2})");
    auto& clip = engine.Assets().Load<BeatLoopClip>("Groove");
    ASSERT_EQ(source.clip, &clip);
    EXPECT_EQ(clip.FrameCount(), 0u) << "start-up makes no sound";
    // A whole frame goes by with the source enabled and its clip set, to show that mixing alone
    // does not make the loop.
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(clip.FrameCount(), 0u) << "a source that was never played leaves it alone";

    source.Play();
    // Read before the next step: Play itself makes the samples, 4 s x 48000 frames.
    EXPECT_EQ(clip.FrameCount(), 192000u) << "8 beats at 120 per minute are 4 s";
    engine.Step(1.0 / 60.0);
    EXPECT_GT(Peak(LastBlock()), 0.1) << "the first frame of the loop is the first kick";
}

TEST_F(BeatLoopClipTest, AOneShotMakesTheLoopToo) {
    engine::AudioSource& source = SpeakerPlaying(R"({"type": "BeatLoopClip"})");
    // This clip is apart from the one the source holds and has its default fields, so its samples
    // can only come from the PlayOneShot call.
    BeatLoopClip other;
    source.PlayOneShot(&other);
    EXPECT_EQ(other.FrameCount(), other.LoopFrames());
    engine.Step(1.0 / 60.0);
    EXPECT_GT(Peak(LastBlock()), 0.1);
}

TEST_F(BeatLoopClipTest, TheLoopIsMadeOnceAndKeptWhateverTheFieldsBecome) {
    BeatLoopClip clip = Made(120);
    // A copy, so that the later comparison is not of the clip's samples with themselves.
    const std::vector<float> first = clip.Samples();
    // A loop made afresh at 60 would be twice as long, 384000 frames in place of 192000, so making
    // it again could not go unnoticed.
    clip.tempo = 60;
    clip.Prepare();
    EXPECT_EQ(clip.Samples(), first);
}

TEST_F(BeatLoopClipTest, TheLoopIsAWholeNumberOfBeats) {
    const struct {
        float tempo;
        int bars;
    } cases[] = {{100, 2}, {104, 2}, {126, 1}, {130, 3}, {37.5f, 1}, {400, 4}};
    // At tempo 37.5 a beat is exactly 76800 frames, while at 130 it is 22153.85, so both whole and
    // broken beat lengths are covered.
    for (const auto& c : cases) {
        const BeatLoopClip clip = Made(c.tempo, c.bars);
        const int beats = c.bars * BeatLoopClip::beatsPerBar;
        EXPECT_EQ(clip.FrameCount(), BeatFrame(c.tempo, beats)) << c.tempo;
        EXPECT_EQ(clip.LoopFrames(), clip.FrameCount()) << c.tempo;
        const double beatsLong = clip.Length() * c.tempo / 60.0;
        // The tolerance is one frame expressed in beats, enough for the rounding of the loop's end
        // to a whole frame.
        EXPECT_NEAR(beatsLong, beats, c.tempo / 60.0 / engine::audioSampleRate) << c.tempo;
    }
}

TEST_F(BeatLoopClipTest, AKickStartsOnEveryBeatOutOfNearSilence) {
    constexpr std::size_t window = 480;  // 10 ms
    for (float tempo : {100.0f, 116.0f, 130.0f}) {
        const BeatLoopClip clip = Made(tempo);
        for (int beat = 0; beat < 2 * BeatLoopClip::beatsPerBar; ++beat) {
            const std::size_t start = BeatFrame(tempo, beat);
            // Before the first beat is the end of the loop, which plays just before it.
            const std::size_t before = (start == 0 ? clip.FrameCount() : start) - window;
            // Compares the 10 ms after the beat with the 10 ms before it. A factor of 20 is about
            // 26 dB, so the sound before a beat must have almost died away when the kick starts.
            const double onset = Rms(Window(clip, start, window));
            const double lead = Rms(Window(clip, before, window));
            EXPECT_GT(onset, 0.1) << tempo << " beat " << beat;
            EXPECT_GT(onset, 20 * lead) << tempo << " beat " << beat;
        }
    }
}

TEST_F(BeatLoopClipTest, TheLoudestSampleIsAtTheVolume) {
    for (float volume : {0.2f, 0.7f, 1.0f}) {
        const BeatLoopClip clip = Made(124, 2, 82.41f, volume);
        // Peak looks at both channels, so the louder one has to reach the volume and neither may
        // pass it.
        EXPECT_NEAR(Peak(clip.Samples()), volume, 1e-6) << volume;
    }
}

TEST_F(BeatLoopClipTest, TheSameFieldsMakeTheSameLoop) {
    // The two loops are made separately and compared sample by sample, so nothing that varies
    // between makings may enter the sound.
    EXPECT_EQ(Made(128).Samples(), Made(128).Samples());
    EXPECT_NE(Made(128).Samples(), Made(128, 2, 61.74f).Samples()) << "the root is heard";
}

TEST_F(BeatLoopClipTest, AFieldOutOfRangeFailsTheLoadNamingIt) {
    // Limits are tried from both sides where there are two. The case for length needs two fields,
    // each allowed alone: 16 bars are 64 beats, and at tempo 30 they last 128 s.
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"("tempo": 0)", "tempo must lie above 0 and at most 400"},
        {R"("tempo": 401)", "tempo must lie above 0"},
        {R"("bars": 0)", "bars must be at least 1"},
        {R"("tempo": 30, "bars": 16)", "bars at this tempo last longer than 60 s"},
        {R"("rootFrequency": 10)", "rootFrequency must lie between 20 and 1000 Hz"},
        {R"("rootFrequency": 5000)", "rootFrequency"},
        {R"("volume": 1.5)", "volume must lie between 0 and 1"},
        {R"("volume": -0.1)", "volume"},
    };
    for (const auto& c : cases) {
        // Writes the clip's file anew with the bad field and opens it before loading, so each case
        // reads its own text.
        folder.Write("assets/Groove.json",
                     std::string(R"({"type": "BeatLoopClip", )") + c.fields + "}");
        Open();
        try {
            // Loads the asset directly, without a scene, so the error comes from the clip's own
            // fields.
            engine.Assets().Load("Groove");
            ADD_FAILURE() << "loaded: " << c.fields;
        } catch (const engine::DataError& error) {
            EXPECT_THAT(error.what(),
                        ::testing::AllOf(HasSubstr("assets/Groove.json"), HasSubstr(c.message)));
        }
    }
}

}  // namespace
}  // namespace audio_test
