// An output nobody hears gets nothing mixed for it, and every voice moves on exactly
// as mixing would have moved it: the same position frame for frame and the same end,
// whatever the pitch, the loop, the one-shots and the length of the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace audio_test {
namespace {

using engine::NullAudioOutput;

/// One engine with a looping source sent straight to its output, heard (recorded) or not:
/// with no mixer in between, a block heard says where every voice stands.
class Stage {
  public:
    Stage(NullAudioOutput::Record record, engine::AudioClip& music) {
        engine.Audio().SetOutput(std::make_unique<NullAudioOutput>(record));
        engine.Scenes().Register("Stage", "scenes/Stage.json", [](engine::Scene& scene) {
            scene.AddRoot(std::make_unique<engine::SceneObject>("Speaker"));
        });
        engine.Scenes().LoadScene("Stage");
        engine::SceneObject& speaker = *engine.Scenes().GetActiveScene()->Find("Speaker");
        source = &speaker.AddComponent<engine::AudioSource>();
        source->clip = &music;
        source->loop = true;
        source->Play();
    }

    NullAudioOutput& Output() { return dynamic_cast<NullAudioOutput&>(engine.Audio().Output()); }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::AudioSource* source = nullptr;
};

struct Playing {
    const char* name;
    /// Seconds of real time per frame.
    double frame;
    /// (frame, pitch): the pitch from that frame on.
    std::vector<std::pair<int, float>> pitches;
    /// Frames at which a one-shot of the effect starts.
    std::vector<int> oneShots;
};

class UnheardOutputTest : public ::testing::TestWithParam<Playing> {
  protected:
    UnheardOutputTest() { engine::Log::SetEchoToStderr(false); }
    ~UnheardOutputTest() override { engine::Log::SetEchoToStderr(true); }
};

TEST_P(UnheardOutputTest, VoicesMoveOnAsIfMixed) {
    const Playing& run = GetParam();
    // Short clips, so that the loop wraps and the one-shots end within the run.
    engine::AudioClip music = SineClip(220.0f, 0.3f, 0.5f);
    engine::AudioClip effect = RampClip(0.07);
    Stage heard(NullAudioOutput::Record::LastBlock, music);
    Stage unheard(NullAudioOutput::Record::Nothing, music);
    for (int frame = 0; frame < 150; ++frame) {
        const auto pitch = std::find_if(run.pitches.begin(), run.pitches.end(),
                                        [&](const auto& change) { return change.first == frame; });
        const bool oneShot =
            std::find(run.oneShots.begin(), run.oneShots.end(), frame) != run.oneShots.end();
        for (Stage* stage : {&heard, &unheard}) {
            if (pitch != run.pitches.end()) {
                stage->source->pitch = pitch->second;
            }
            if (oneShot) {
                stage->source->PlayOneShot(&effect, 0.5f);
            }
            stage->engine.Step(run.frame);
        }
        // Exactly: the same arithmetic on both sides, not merely close.
        ASSERT_EQ(unheard.source->Time(), heard.source->Time()) << "frame " << frame;
        ASSERT_EQ(unheard.source->IsPlaying(), heard.source->IsPlaying()) << "frame " << frame;
    }
    EXPECT_GT(heard.Output().FramesWritten(), 0u);
    EXPECT_GT(Peak(heard.Output().LastBlock()), 0.1) << "the heard side did mix the music";
    EXPECT_EQ(unheard.Output().FramesWritten(), 0u) << "nothing was mixed for the unheard side";
    EXPECT_TRUE(unheard.Output().LastBlock().empty());

    // Heard from now on, the two sides sound the same, sample for sample: every voice, the
    // one-shots included, stands where the mixed side's does.
    unheard.engine.Audio().SetOutput(std::make_unique<NullAudioOutput>());
    for (Stage* stage : {&heard, &unheard}) {
        stage->source->PlayOneShot(&effect, 0.25f);
        stage->engine.Step(run.frame);
    }
    const std::span<const float> mixed = heard.Output().LastBlock();
    const std::span<const float> caughtUp = unheard.Output().LastBlock();
    ASSERT_EQ(caughtUp.size(), mixed.size());
    EXPECT_TRUE(std::equal(mixed.begin(), mixed.end(), caughtUp.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, UnheardOutputTest,
    ::testing::Values(
        Playing{"PitchOne", 1.0 / 60.0, {{0, 1.0f}}, {}},
        Playing{"TheBoostAndBack", 1.0 / 60.0, {{0, 1.0f}, {20, 1.2f}, {70, 1.0f}}, {10, 40, 100}},
        Playing{"SlowAndFast", 1.0 / 144.0, {{0, 0.7f}, {50, 2.5f}, {90, 1.0f}, {120, 1.3f}}, {5}},
        Playing{"OddFrames", 1.0 / 7.0, {{0, 1.15f}, {60, 0.0f}, {80, 1.0f}}, {1, 2, 3}},
        Playing{"PitchAboveTheClip", 1.0 / 60.0, {{0, 40.0f}}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace audio_test
