// Music made ahead of need: ready before it is played, on a worker or in slices of
// the frames; the previous track playing on until the next is made; at most two
// tracks kept; a run that waits for its track; the same track made whole or in steps.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/TrackBuilder.h"
#include "engine/audio/TrackSynth.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/audio/MusicTestSupport.h"

namespace audio_test {
namespace {

using engine::MusicTrack;
using engine::TrackBuilding;

// Plays tracks through an audio source and checks when their samples appear, which track is heard
// and which tracks stay made. The builder cases ask for tracks ahead or play them, step the
// engine, then compare the source's time with a count of blocks. The engine's audio system holds
// the builder, while the fixture owns the tracks. One block is 800 frames, which at 48,000 Hz is
// 1/60 s. The last case needs no engine and compares two ways of making the same samples.
constexpr double blockSeconds = 800.0 / engine::audioSampleRate;

/// Three one-bar tracks, made before the engine so that they outlive it.
struct ThreeTracks {
    ThreeTracks() {
        const char* notes[] = {"1 . 3 . 5 . 3 .", "5 - - - 1 - - -", "1 . . 1 . . 1 ."};
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            tracks[i] = music_test::OneBar(
                music_test::Part(engine::PartPitch::Key, notes[i], music_test::SineInstrument()));
            // The names tell the tracks apart in failure messages.
            tracks[i].SetName("Track" + std::to_string(i));
        }
    }

    std::array<MusicTrack, 3> tracks;
};

// The order of the bases matters: ThreeTracks is constructed before AudioTest and destroyed after
// it, so the engine never outlives a track it may still point to.
class TrackBuilderTest : public ThreeTracks, public AudioTest {
  protected:
    engine::TrackBuilder& Builder() { return engine.Audio().Tracks(); }
    void Ahead(std::vector<engine::AudioClip*> clips) { Builder().BuildAhead(clips); }
    // A track counts as made once it holds its whole loop, here 16 sixteenths of 6,000 frames, or
    // 96,000. A track that was let go of fails this again.
    bool Made(const MusicTrack& track) { return track.FrameCount() == track.LoopFrames(); }
};

TEST_F(TrackBuilderTest, ATrackMadeAheadOnTheWorkerIsReadyWhenPlayed) {
    Builder().SetMode(TrackBuilding::AheadOnWorker);
    Ahead({&tracks[0]});
    // This holds even if the worker is already done, because the samples reach the track only in a
    // call on this thread, here FinishMaking.
    EXPECT_FALSE(Made(tracks[0])) << "handed over on the main thread only";
    Builder().FinishMaking();
    ASSERT_TRUE(Made(tracks[0]));
    engine::AudioSource& source = AddSource();
    source.clip = &tracks[0];
    source.Play();
    engine.Step(frame);
    EXPECT_DOUBLE_EQ(source.Time(), blockSeconds) << "started at once, from its beginning";
    EXPECT_GT(Rms(Block()), 0.01);
    EXPECT_TRUE(Builder().Idle());
}

TEST_F(TrackBuilderTest, UntilTheNextTrackIsMadeInSlicesThePreviousPlaysOn) {
    Builder().SetMode(TrackBuilding::AheadInSlices);
    engine::AudioSource& source = AddSource();
    // One bar lasts 2 s, or 120 steps, while the wait below may take 600. Looping keeps the old
    // track from ending before the new one is ready.
    source.loop = true;
    source.clip = &tracks[0];
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "on its way";
    int frames = 0;
    while (!Made(tracks[0]) && frames++ < 600) {
        engine.Step(frame);
    }
    ASSERT_TRUE(Made(tracks[0]));
    engine.Step(frame);
    const double before = source.Time();
    source.clip = &tracks[1];
    source.Play();
    // Until the switch the source refers to both tracks: the one still sounding and the one it
    // waits for.
    EXPECT_TRUE(source.Uses(&tracks[0]) && source.Uses(&tracks[1]));
    EXPECT_FALSE(Made(tracks[1]));
    for (int step = 1; step <= 600; ++step) {
        engine.Step(frame);
        if (Made(tracks[1])) {
            // The step that completes the track also plays its first block, so the time is already
            // one block and not zero.
            EXPECT_DOUBLE_EQ(source.Time(), blockSeconds) << "the new track from its start";
            EXPECT_FALSE(source.Uses(&tracks[0]));
            return;
        }
        EXPECT_NEAR(source.Time(), before + step * blockSeconds, 1e-9) << "the old one plays on";
    }
    // Reached only when 600 steps pass without the track being made, since the switch returns from
    // inside the loop.
    FAIL() << "the track was never made";
}

TEST_F(TrackBuilderTest, AtMostTwoTracksAreKeptAndThePlayingOneIsNeverLetGo) {
    Builder().SetMode(TrackBuilding::AheadOnWorker);
    engine::AudioSource& source = AddSource();
    Ahead({&tracks[0], &tracks[1]});
    Builder().FinishMaking();
    source.clip = &tracks[0];
    source.Play();
    engine.Step(frame);
    Builder().FinishMaking();
    EXPECT_TRUE(Made(tracks[0]) && Made(tracks[1]));
    EXPECT_EQ(Builder().KeptCount(), 2u);

    // Two tracks are already kept, so a third forces one out. Track 0 is playing, which leaves
    // track 1 to go.
    Ahead({&tracks[2]});
    Builder().FinishMaking();
    EXPECT_TRUE(Made(tracks[0])) << "playing";
    EXPECT_FALSE(Made(tracks[1])) << "let go of to make room";
    EXPECT_TRUE(Made(tracks[2]));
    EXPECT_EQ(Builder().KeptCount(), 2u);

    // Track 2 is already made, so it takes over from track 0, which may then be let go of. Track
    // 1, dropped above, is made a second time.
    source.clip = &tracks[2];
    source.Play();
    Ahead({&tracks[1]});
    Builder().FinishMaking();
    EXPECT_FALSE(Made(tracks[0])) << "no longer playing";
    EXPECT_TRUE(Made(tracks[1]) && Made(tracks[2]));
    EXPECT_EQ(Builder().KeptCount(), 2u);
}

TEST_F(TrackBuilderTest, AHeadlessRunWaitsForItsTrackSoTheMusicChangesAtTheSameFrame) {
    Builder().SetMode(TrackBuilding::AheadOrWait);
    engine::AudioSource& source = AddSource();
    Ahead({&tracks[0]});
    // Made ahead and waited for, or not asked for ahead and made at once: playing either way.
    for (MusicTrack* track : {&tracks[0], &tracks[1]}) {
        // Only track 0 was asked for ahead, and nothing here calls FinishMaking, so Play itself
        // has to return with the track made in both rounds.
        source.clip = track;
        source.Play();
        EXPECT_TRUE(Made(*track)) << track->GetName();
        engine.Step(frame);
        EXPECT_DOUBLE_EQ(source.Time(), blockSeconds) << track->GetName();
        EXPECT_FALSE(source.Uses(track == &tracks[0] ? &tracks[1] : &tracks[0]));
    }
}

// No mode is set, so this covers the one the builder starts in: BuildAhead leaves it idle, and
// Play does the making.
TEST_F(TrackBuilderTest, WhenPlayedMakesTheTrackAtOnceAndMakesNothingAhead) {
    engine::AudioSource& source = AddSource();
    Ahead({&tracks[1]});
    EXPECT_TRUE(Builder().Idle());
    source.clip = &tracks[0];
    source.Play();
    EXPECT_TRUE(Made(tracks[0]));
    EXPECT_FALSE(Made(tracks[1]));
}

TEST_F(TrackBuilderTest, AVoicePlaysTheSixteenBitStoreAsItsSamplesAcrossPages) {
    // Four bars: 384,000 frames, over eleven pages.
    MusicTrack& track = tracks[0];
    track.bars = 4;
    // Made directly, without the builder, and only after the bar count is set, because the loop's
    // length follows from it.
    track.Prepare();
    const std::vector<float> samples = track.Samples();
    for (float pitch : {1.0f, 1.5f}) {
        engine::AudioSource& source = AddSource();
        source.clip = &track;
        source.pitch = pitch;
        source.Play();
        // The 41st block reads frames 32,000 ... 32,800 at pitch 1, over the first page's end.
        Run(41 * frame);
        // Forty blocks came before the one examined, so it starts at frame 32,000 at pitch 1 and
        // at 48,000 at pitch 1.5.
        const double start = 40 * 800 * pitch;
        for (std::size_t k :
             {std::size_t{0}, std::size_t{767}, std::size_t{768}, std::size_t{799}}) {
            // A position between two frames is read by linear interpolation. At pitch 1.5, k = 767
            // gives 49,150.5, halfway between frames 49,150 and 49,151; the factor 2 in the
            // indices picks the left channel.
            const double position = start + static_cast<double>(k) * pitch;
            const auto at = static_cast<std::size_t>(position);
            const double fraction = position - static_cast<double>(at);
            const double expected =
                samples[at * 2] + (samples[(at + 1) * 2] - samples[at * 2]) * fraction;
            EXPECT_NEAR(Left(k), expected, 1e-6) << "pitch " << pitch << " frame " << k;
        }
        // Silences this source, which would otherwise be mixed into the block checked for the next
        // pitch.
        source.SetEnabled(false);
    }
}

TEST(TrackBuildTest, MadeInStepsTheTrackIsTheSameAsMadeWhole) {
    MusicTrack track = music_test::OneBar(music_test::Part(
        engine::PartPitch::Chord, "c . c . c - c .", music_test::SineInstrument()));
    track.bars = 8;
    track.chords = {1, 4, 5, 1};
    track.parts.push_back(
        music_test::Part(engine::PartPitch::Drum, "x . . . x . . .", music_test::TickInstrument()));
    engine::TrackBuild build(track);
    // Starts at one to count the final call, the one that returns false and ends the loop.
    int steps = 1;
    while (build.Step()) {
        ++steps;
    }
    const engine::TrackSamples stepped = build.Take();
    const engine::TrackSamples whole = engine::SynthesizeTrack(track);
    ASSERT_EQ(stepped.FrameCount(), track.LoopFrames());
    EXPECT_EQ(stepped.Floats(), whole.Floats());
    // A step takes a note or a page: 24 pages are measured and stored one by one.
    const std::size_t pages = (track.LoopFrames() + engine::TrackSamples::pageFrames - 1) /
                              engine::TrackSamples::pageFrames;
    // Eight bars are 768,000 frames, or 24 pages rounded up. Measuring and storing each page take
    // a step apiece, so at least 48 steps are due before any notes are counted.
    EXPECT_GE(steps, static_cast<int>(2 * pages));
}

}  // namespace
}  // namespace audio_test
