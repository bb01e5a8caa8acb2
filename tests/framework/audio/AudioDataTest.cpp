// One sound's entry: what it sets on its source, and the rising pitch of plays that
// follow each other within half a second of game time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/FrameworkFixture.h"
#include "framework/audio/AudioData.h"
#include "framework/core/NullReferenceError.h"

namespace {

using VX::Managers::Audio::AudioData;

// Each test plays one entry on a source that belongs to a live scene object, and reads the
// resulting pitch back from that source. PitchAfter steps the engine first and plays second, so
// the gap it is given lies before the play. A test has to call Initialize before its first play,
// because that ties the entry to the source and sets the rise back to zero. The constructor's
// settings can still be changed before that call.
class AudioDataTest : public FrameworkFixture {
  protected:
    // Boot has to run first: the speaker object is added to the active scene, and the clip comes
    // from the assets.
    AudioDataTest() {
        Boot();
        auto object = std::make_unique<engine::SceneObject>("Speaker");
        source = &object->AddComponent<engine::AudioSource>();
        engine.Scenes().GetActiveScene()->AddRoot(std::move(object));
        entry.clip = &engine.Assets().Load<engine::AudioClip>("Collect");
        entry.volume = 0.6f;
        entry.minPitch = 1.0f;
        entry.maxPitch = 2.0f;
        entry.pitchIncrementValue = 0.25f;
        entry.picthIncreaseMode = true;
    }

    /// The pitch of a play `gap` seconds of game time after the step before.
    float PitchAfter(double gap) {
        // Adding 0.5 rounds to the nearest frame: 0.45 s gives 27 frames and 0.05 s gives 3.
        Steps(static_cast<int>(gap * 60.0 + 0.5));
        entry.PlaySound();
        return source->pitch;
    }

    AudioData entry;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioDataTest, InitializeSetsTheSourceAndStartsWithoutARise) {
    source->pitch = 3.0f;
    entry.currentPitch = 0.5f;
    entry.Initialize(*source);
    EXPECT_EQ(entry.source.Get(), source);
    EXPECT_EQ(source->pitch, 1.0f);
    EXPECT_EQ(source->volume, 0.6f);
    EXPECT_EQ(entry.currentPitch, 0.0f);
    EXPECT_FLOAT_EQ(entry.lastTime, static_cast<float>(engine.GetClock().GameTime()));
}

TEST_F(AudioDataTest, PlaysInQuickSuccessionRiseInPitchUpToTheMaximum) {
    entry.Initialize(*source);
    std::vector<float> pitches;
    pitches.push_back(PitchAfter(2.0));
    for (int play = 0; play < 5; ++play) {
        pitches.push_back(PitchAfter(0.2));
    }
    // The first play starts at fraction 0. Five quick plays then add 0.25 each, so the last would
    // be at 1.0 + 1.25 = 2.25 and is held at 2.0.
    EXPECT_EQ(pitches, (std::vector<float>{1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f}));
    EXPECT_EQ(entry.currentPitch, 1.25f) << "the fraction itself is not clamped";
    EXPECT_EQ(PitchAfter(0.5), 1.0f) << "half a second of quiet starts the rise again";
    EXPECT_EQ(PitchAfter(0.45), 1.25f);
}

TEST_F(AudioDataTest, TheRiseCountsGameTime) {
    entry.Initialize(*source);
    EXPECT_EQ(PitchAfter(1.0), 1.0f);
    engine.GetClock().SetTimeScale(0.25f);
    EXPECT_EQ(PitchAfter(1.0), 1.25f) << "a real second at a quarter speed is 0.25 s of game time";
    engine.GetClock().SetTimeScale(0.0f);
    // A gap of zero still counts as quick succession, so the pitch takes one more step of 0.25.
    EXPECT_EQ(PitchAfter(3.0), 1.5f) << "no game time went by";
    engine.GetClock().SetTimeScale(0.25f);
    EXPECT_EQ(PitchAfter(2.0), 1.0f) << "two real seconds at a quarter speed are 0.5 s";
}

TEST_F(AudioDataTest, WithoutRisingPitchEveryPlayIsAtTheMinimum) {
    entry.picthIncreaseMode = false;
    entry.minPitch = 0.8f;
    entry.Initialize(*source);
    // A gap of 0.1 s would raise the pitch in the rising mode, so equal pitches here come from the
    // switch.
    EXPECT_EQ(PitchAfter(0.1), 0.8f);
    EXPECT_EQ(PitchAfter(0.1), 0.8f);
}

TEST_F(AudioDataTest, EachPlayOverlapsTheOnesBefore) {
    entry.Initialize(*source);
    PitchAfter(0.0);
    PitchAfter(0.05);
    EXPECT_TRUE(source->IsPlaying());
    Steps(10);
    EXPECT_FALSE(source->IsPlaying()) << "the blip lasts 0.12 s";
}

TEST_F(AudioDataTest, PlayingAfterTheSourceIsGoneIsANullReference) {
    entry.Initialize(*source);
    // The fixture's own source pointer must not be read after this; the entry has to notice the
    // loss itself.
    engine.DestroyNow(source->GetObject());
    EXPECT_THROW(entry.PlaySound(), VX::NullReferenceError);
    EXPECT_THROW(entry.Reset(), VX::NullReferenceError);
}

}  // namespace
