// Audio sources as the output hears them: pitch as playback speed, loops and ends,
// overlapping one-shots and the stealing of the oldest, stopping, and audio that
// keeps real time whatever the time scale.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace audio_test {
namespace {

constexpr std::size_t framesPerStep = 800;  // 1/60 s at 48 kHz

TEST_F(AudioTest, PitchIsThePlaybackSpeed) {
    // One second of clip is 48000 frames. Even at pitch 2 a block reads only 1600 of them, so no
    // voice reaches the end.
    engine::AudioClip ramp = RampClip(1.0);
    for (float pitch : {0.5f, 1.0f, 1.5f, 2.0f}) {
        engine::AudioSource& source = AddSource();
        source.clip = &ramp;
        source.pitch = pitch;
        source.Play();
        engine.Step(frame);
        // Two samples for each frame, one per channel.
        ASSERT_EQ(Block().size(), framesPerStep * 2);
        // Frame k of the block reads the clip at k x pitch, between samples by interpolation.
        for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{333}, std::size_t{799}}) {
            EXPECT_NEAR(Left(k), static_cast<double>(k) * pitch / 48000.0, 1e-6)
                << "pitch " << pitch << " frame " << k;
        }
        // Time is the position in the clip and not the time spent playing: one block at pitch 0.5
        // moves it on by 400 frames.
        EXPECT_NEAR(source.Time(), framesPerStep * pitch / 48000.0, 1e-9) << pitch;
        // Each pitch gets its own source. The finished one has to leave the mix, or its samples
        // would be added to the next round's.
        source.SetEnabled(false);
    }
}

TEST_F(AudioTest, AtPitchOneAVoicePlaysWholeFramesOfItsClip) {
    engine::AudioClip ramp = RampClip(1.0);
    engine::AudioSource& source = AddSource();
    source.clip = &ramp;
    source.pitch = 0.5f;
    source.Play();
    // 801 frames at half speed leave the voice halfway between frames 400 and 401.
    engine.Step(801.0 / 48000.0);
    ASSERT_EQ(source.Time(), 400.5 / 48000.0);
    // The pitch changes while the voice plays, without another Play, so the position carries over.
    source.pitch = 1.0f;
    engine.Step(frame);
    // It goes on from frame 400, copying the clip's samples as they are.
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{500}, std::size_t{799}}) {
        // Compared for equality, not nearness: interpolating at half a frame would give a value
        // between two samples.
        EXPECT_EQ(Left(k), static_cast<float>(400 + k) / engine::audioSampleRate) << k;
    }
    // The leftover half frame is dropped: 400 + 800 = 1200.
    EXPECT_EQ(source.Time(), 1200.0 / 48000.0);
}

TEST_F(AudioTest, TwiceThePitchEndsTheClipInHalfTheTime) {
    engine::AudioClip clip = ConstantClip(0.5f, 0.2);
    engine::AudioSource& source = AddSource();
    source.clip = &clip;
    source.pitch = 2.0f;
    source.Play();
    // 0.0833 s rounds to 5 steps.
    Run(0.0833);  // 5 frames: 4000 of the clip's 9600 frames at twice the speed is 8000
    EXPECT_TRUE(source.IsPlaying());
    // The sixth block reads clip frames 8000 to 9599, exactly up to the end, so the voice finishes
    // within this block and no silence follows in it.
    engine.Step(frame);
    EXPECT_FALSE(source.IsPlaying()) << "9600 frames at pitch 2 last 4800 output frames";
    // Its last frames fall on the block's last frame: all of the clip sounded.
    EXPECT_FLOAT_EQ(Left(799), 0.5f);
    engine.Step(frame);
    EXPECT_EQ(Peak(Block()), 0.0);
}

TEST_F(AudioTest, ANonLoopingClipStopsAtItsEndAndALoopingOneStartsOver) {
    engine::AudioClip ramp = RampClip(0.1);  // 4800 frames
    struct Case {
        bool loop;
        bool playingAfter;
    };
    // The same clip and running time serve both cases, so the loop flag alone decides the outcome.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        engine::AudioSource& source = AddSource();
        source.clip = &ramp;
        source.loop = c.loop;
        source.Play();
        Run(0.25);  // 15 blocks of 800: 12000 frames, two and a half passes
        EXPECT_EQ(source.IsPlaying(), c.playingAfter) << c.loop;
        if (c.loop) {
            // 12000 = 2 x 4800 + 2400: the third pass is halfway, and so is the last sample.
            EXPECT_NEAR(source.Time(), 0.05, 1e-9);
            EXPECT_NEAR(Left(799), 2399.0 / 48000.0, 1e-6);
        } else {
            // Once the clip has run out, the position goes back to the start.
            EXPECT_EQ(source.Time(), 0.0);
            EXPECT_EQ(Peak(Block()), 0.0) << "a stopped clip is silent";
        }
        source.SetEnabled(false);
    }
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndThePlayingClip) {
    engine::AudioClip tenth = ConstantClip(0.1f, 1.0);
    // 0.05 s is 2400 frames, exactly three blocks, so the first two one-shots end on a block
    // boundary.
    engine::AudioClip quarter = ConstantClip(0.25f, 0.05);
    engine::AudioSource& source = AddSource();
    source.clip = &tenth;
    source.volume = 0.8f;
    source.Play();
    source.PlayOneShot(&quarter);
    // The second argument scales this one-shot alone, while the source's volume scales everything
    // it plays.
    source.PlayOneShot(&quarter, 0.5f);
    engine.Step(frame);
    // 0.8 x (0.1 + 0.25 + 0.5 x 0.25) while all three sound; the one-shots last 2400 frames.
    EXPECT_FLOAT_EQ(Left(0), 0.8f * 0.475f);
    EXPECT_FLOAT_EQ(Left(799), 0.8f * 0.475f);
    engine.Step(frame);
    // Joins at the start of the third block, the last one in which the first two still sound: 0.1
    // + 0.25 + 0.125 + 0.25 = 0.725.
    source.PlayOneShot(&quarter);
    engine.Step(frame);
    EXPECT_FLOAT_EQ(Left(0), 0.8f * 0.725f) << "a later one-shot joins the two still sounding";
    // Six more blocks, well past the three that the latest one-shot lasts.
    Run(0.1);
    EXPECT_FLOAT_EQ(Left(799), 0.8f * 0.1f) << "the one-shots ended, the clip goes on";
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, AOneShotBeyondTheVoicesTakesTheOldestOne) {
    // The clips last 60 blocks and the test steps only 9, so a voice can fall silent here only by
    // being taken.
    engine::AudioClip loud = ConstantClip(0.5f, 1.0);
    engine::AudioClip soft = ConstantClip(0.01f, 1.0);
    engine::AudioSource& source = AddSource();
    source.PlayOneShot(&loud);
    // Counts from 1 because the loud one-shot already holds a voice. The loop fills the rest, with
    // a block between starts so that their ages differ.
    for (std::size_t i = 1; i < engine::AudioSource::oneShotVoices; ++i) {
        engine.Step(frame);
        source.PlayOneShot(&soft);
    }
    engine.Step(frame);
    // One loud voice and seven soft ones. The 7 here and the 8 below are written for eight voices
    // and have to follow oneShotVoices if it changes.
    EXPECT_FLOAT_EQ(Left(799), 0.5f + 7 * 0.01f);
    source.PlayOneShot(&soft);
    engine.Step(frame);
    EXPECT_FLOAT_EQ(Left(0), 8 * 0.01f) << "the first one-shot, the oldest, gave its voice";
}

TEST_F(AudioTest, StopAndDisablingSilenceEveryVoice) {
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    engine::AudioSource& source = AddSource();
    source.clip = &clip;
    source.Play();
    source.PlayOneShot(&clip);
    engine.Step(frame);
    // The clip and the one-shot each add 0.5, which shows that both sound before Stop ends them.
    EXPECT_FLOAT_EQ(Left(0), 1.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    engine.Step(frame);
    EXPECT_EQ(Peak(Block()), 0.0);

    // Plays again first, so that it is the disabling that ends the sound. A disabled source also
    // leaves the audio system's count until it is enabled again.
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(engine.Audio().SourceCount(), 0u);
    source.SetEnabled(true);
    EXPECT_EQ(engine.Audio().SourceCount(), 1u);
}

TEST_F(AudioTest, PlayWithoutAClipStopsAndAOneShotNeedsOne) {
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    engine::AudioSource& source = AddSource();
    source.clip = &clip;
    source.Play();
    // The voice from the first Play is still running. The second Play has nothing to start and
    // must end it rather than leave it playing.
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_THROW(source.PlayOneShot(nullptr), std::invalid_argument);
}

TEST_F(AudioTest, AudioKeepsRealTimeWhileTheTimeScaleIsZero) {
    engine::AudioClip ramp = RampClip(2.0);
    engine::AudioSource& source = AddSource();
    source.clip = &ramp;
    source.Play();
    engine.GetClock().SetTimeScale(0.0f);
    Run(0.5);
    EXPECT_EQ(engine.GetClock().GameTime(), 0.0);
    // 30 steps of 800 frames are mixed although game time stands still.
    EXPECT_NEAR(source.Time(), 0.5, 1e-9);
    EXPECT_EQ(Output().FramesWritten(), 24000u);
}

TEST_F(AudioTest, TheFractionOfAFrameIsCarriedOver) {
    struct Case {
        double fps;
        int steps;
        std::uint64_t frames;
    };
    // At 144 fps a step is worth 333.33 frames. Dropping the fraction would give 333 x 144 = 47952
    // over a second, and only carrying it reaches 48000. At 7 fps a step is 6857.14 frames, and 21
    // of them make 144000.
    for (const Case c :
         {Case{60, 60, 48000}, Case{144, 144, 48000}, Case{7, 21, 144000}, Case{1000, 3, 144}}) {
        // The output's count runs on from case to case, so each case measures the difference.
        const std::uint64_t before = Output().FramesWritten();
        for (int i = 0; i < c.steps; ++i) {
            engine.Step(1.0 / c.fps);
        }
        EXPECT_EQ(Output().FramesWritten() - before, c.frames) << c.fps << " fps";
    }
}

TEST_F(AudioTest, ADeviceOutputMayAskForAnotherNumberOfFrames) {
    struct Pulled : engine::AudioOutput {
        // Ignores the number of frames that the elapsed time calls for and wants 100 each time.
        std::size_t FramesWanted(std::size_t) override { return 100; }
        void Write(std::span<const float> block) override { sizes.push_back(block.size()); }
        std::vector<std::size_t> sizes;
    };
    auto pulled = std::make_unique<Pulled>();
    // The reference is taken before the move, because the pointer is empty afterwards and the
    // audio system owns the device.
    Pulled& device = *pulled;
    engine.Audio().SetOutput(std::move(pulled));
    engine::AudioClip ramp = RampClip(1.0);
    engine::AudioSource& source = AddSource();
    source.clip = &ramp;
    source.Play();
    Run(0.05);
    // 100 frames of two channels are 200 samples, once for each of the three steps.
    EXPECT_EQ(device.sizes, (std::vector<std::size_t>{200, 200, 200}));
    EXPECT_NEAR(source.Time(), 300.0 / 48000.0, 1e-12) << "the voice follows what was mixed";
    // Passing null puts a null output back in place, so the system still has an output to write
    // to. The recorded sizes are read before the device is replaced.
    engine.Audio().SetOutput(nullptr);
    EXPECT_NE(dynamic_cast<engine::NullAudioOutput*>(&engine.Audio().Output()), nullptr);
}

TEST_F(AudioTest, ADestroyedSourceLeavesTheMix) {
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    engine::AudioSource& source = AddSource();
    source.clip = &clip;
    source.Play();
    engine.Destroy(Speaker());
    // The source gets one step to leave before the count is read, and a second step gives a block
    // mixed without it.
    engine.Step(frame);
    EXPECT_EQ(engine.Audio().SourceCount(), 0u);
    engine.Step(frame);
    EXPECT_EQ(Peak(Block()), 0.0);
}

TEST_F(AudioTest, QuittingSilencesEverySound) {
    engine::AudioClip clip = ConstantClip(0.5f, 1.0);
    engine::AudioSource& source = AddSource();
    source.clip = &clip;
    source.loop = true;
    source.Play();
    engine.Step(frame);
    EXPECT_FLOAT_EQ(Left(0), 0.5f);
    engine.Quit();
    EXPECT_EQ(engine.Audio().SourceCount(), 0u);
    // The engine can still be stepped after Quit, and the looping source, which would not end by
    // itself, is gone from the block.
    engine.Step(frame);
    EXPECT_EQ(Peak(Block()), 0.0);
}

}  // namespace
}  // namespace audio_test
