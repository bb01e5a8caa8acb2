// The audio manager on the test data: the sources it makes, the volumes from the
// player's switches, ramps that start where an interrupted one stood, and the
// music's low-pass following the level, the pause and the restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/tween/Ease.h"
#include "framework/audio/AudioID.h"
#include "tests/framework/audio/AudioFixture.h"

namespace {

using VX::Managers::Audio::AudioID;
using VX::Managers::Events::EventRunner;
using VX::Managers::Events::EventTypes;

// Drives the audio manager through a headless engine and reads the outcome from the mixer's
// exposed parameters, from the sources on the manager's object and from the last block the null
// output rendered. Ramps advance as frames are stepped, so a test sets up the player's switches or
// the level state, raises an event or calls a setter, steps some time and then compares. Boot
// alone leaves the level unstarted; BootToClub followed by Hold reaches the started state, in
// which pause and resume events move the music's low-pass.
class AudioManagerTest : public AudioFixture {
  protected:
    std::vector<engine::AudioSource*> Sources() {
        std::vector<engine::AudioSource*> sources;
        Audio().GetObject().GetComponents(sources);
        return sources;
    }
    // The cast to a reference throws std::bad_cast when the engine runs on another output, so a
    // wrong set-up fails the test loudly instead of yielding samples from nowhere.
    std::span<const float> Block() {
        return dynamic_cast<engine::NullAudioOutput&>(engine.Audio().Output()).LastBlock();
    }
    // Compares with exact zero, so a very quiet sound is not silence. An empty block does count as
    // silent, which is why the caller first expects a block that is not silent.
    bool Silent() {
        for (float sample : Block()) {
            if (sample != 0.0f) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(AudioManagerTest, StartUpMakesOneSourcePerSoundOnTheSoundGroup) {
    Boot();
    const std::vector<engine::AudioSource*> sources = Sources();
    // Stops the test on a wrong count, because sources[0] is indexed further down without a check.
    ASSERT_EQ(sources.size(), VX::Managers::Audio::AudioIDCount);
    for (engine::AudioSource* source : sources) {
        EXPECT_EQ(source->Output().mixer, &Mixer());
        EXPECT_EQ(source->Output().group, "Sound");
        EXPECT_FALSE(source->IsPlaying()) << "none of the sounds is music";
        EXPECT_EQ(source->pitch, 1.0f) << "the entry's minimum pitch";
    }
    EXPECT_EQ(sources[0]->volume, 0.8f) << "the Collect entry's volume";
    EXPECT_EQ(Parameter("MusicLowpass"), 100.0f) << "the music starts muffled";
    EXPECT_FALSE(Audio().IsStarted());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AudioManagerTest, ASoundPlaysThroughTheSoundGroupAndFallsSilentWithIt) {
    BootToClub();
    Audio().PlayAudio(AudioID::Put);
    // A sound's source sits at the index of its id's value: Put plays source 1 and leaves source
    // 0, which belongs to Collect, untouched.
    EXPECT_TRUE(Sources()[1]->IsPlaying());
    EXPECT_FALSE(Sources()[0]->IsPlaying());
    Steps(1);
    EXPECT_FALSE(Silent());
    Audio().SetSoundVolume(-80.0f);
    // Starting another sound after the volume drop makes sure a source is really playing, so the
    // silence that follows comes from the group's volume and not from a sound that ran out.
    Audio().PlayTestAudio();
    EXPECT_TRUE(Sources()[0]->IsPlaying()) << "the test hook plays Collect";
    Steps(2);
    EXPECT_TRUE(Silent());
    // The count is one past the last id, the smallest value that has no source.
    EXPECT_THROW(Audio().PlayAudio(static_cast<AudioID>(VX::Managers::Audio::AudioIDCount)),
                 std::out_of_range);
}

TEST_F(AudioManagerTest, ARampStartsFromWhereTheInterruptedRampStood) {
    Boot();
    Audio().SetMusicVolume(-80.0f, 1.0f);
    Seconds(0.5);
    const float reached = Parameter("MusicVolume");
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, so a ramp from 0 to -80 stands near -60
    // here.
    ASSERT_LT(reached, -40.0f) << "out-quad is past halfway at half the time";
    ASSERT_GT(reached, -80.0f);
    Audio().SetMusicVolume(0.0f, 1.0f);
    Steps(1);
    const float eased = engine::Evaluate(engine::Ease::OutQuad, 1.0f / 60.0f);
    // After one of 60 frames the eased share is 1 - (59/60)^2, about 0.033, so from -60 the value
    // should be near -58. A ramp that began at the old target would stand near -77, and one that
    // began at 0 would not move at all.
    EXPECT_NEAR(Parameter("MusicVolume"), reached + (0.0f - reached) * eased, 1e-3);
    Seconds(1.0);
    EXPECT_EQ(Parameter("MusicVolume"), 0.0f);
}

TEST_F(AudioManagerTest, AnImmediateSetEndsTheRampOfItsParameterOnly) {
    Boot();
    Audio().SetSoundVolume(-80.0f, 1.0f);
    Audio().SetMusicVolume(-80.0f, 1.0f);
    Seconds(0.25);
    // Sets the sound volume a quarter of the way into both ramps. If its ramp lived on, it would
    // overwrite -20 and end at -80 like the music's, which must run on undisturbed.
    Audio().SetSoundVolume(-20.0f);
    Seconds(1.0);
    EXPECT_EQ(Parameter("SoundVolume"), -20.0f);
    EXPECT_EQ(Parameter("MusicVolume"), -80.0f);
}

TEST_F(AudioManagerTest, TheLowpassOpensWithTheLevelAndFollowsThePauseOnlyWhilePlaying) {
    BootToClub();
    Raise(EventTypes::OnPause);
    Seconds(1.0);
    EXPECT_EQ(Parameter("MusicLowpass"), 100.0f) << "a pause before the start changes nothing";

    Hold();
    EXPECT_TRUE(Audio().IsStarted());
    // Half a second has to land inside the opening ramp and the next half has to complete it, so
    // this pins the ramp's length to more than 0.5 s and at most 1 s.
    Seconds(0.5);
    EXPECT_GT(Parameter("MusicLowpass"), 100.0f);
    EXPECT_LT(Parameter("MusicLowpass"), 5000.0f);
    Seconds(0.5);
    EXPECT_EQ(Parameter("MusicLowpass"), 5000.0f);

    // A pause stops game time; the filter's ramp runs on real time.
    engine.GetClock().SetTimeScale(0.0f);
    Raise(EventTypes::OnPause);
    Seconds(1.0);
    EXPECT_EQ(Parameter("MusicLowpass"), 100.0f);
    Raise(EventTypes::OnResume);
    engine.GetClock().SetTimeScale(1.0f);
    Seconds(1.0);
    EXPECT_EQ(Parameter("MusicLowpass"), 5000.0f);
}

TEST_F(AudioManagerTest, FailSuccessAndARestartRequestMuffleTheMusic) {
    BootToClub();
    Hold();
    for (EventTypes event :
         {EventTypes::OnRestartClick, EventTypes::LevelFail, EventTypes::LevelSuccess}) {
        // Opens the filter anew for each event. The previous round left it at 100, and without
        // this reset the later events would pass even if they did nothing.
        Audio().SetMusicLowpass(5000.0f);
        Raise(event);
        Seconds(1.0);
        EXPECT_EQ(Parameter("MusicLowpass"), 100.0f) << VX::Managers::Events::EventTypesName(event);
    }
}

TEST_F(AudioManagerTest, AfterTheNextLevelLoadThePauseNoLongerMovesTheFilter) {
    BootToClub();
    Hold();
    Seconds(1.0);
    EventRunner::LevelRestart(engine);
    Seconds(1.5);
    EXPECT_FALSE(Audio().IsStarted());
    // 700 is neither the muffled 100 nor the open 5000, so a pause or a resume that still moved
    // the filter would show in either direction.
    Audio().SetMusicLowpass(700.0f);
    Raise(EventTypes::OnPause);
    Raise(EventTypes::OnResume);
    Seconds(1.0);
    EXPECT_EQ(Parameter("MusicLowpass"), 700.0f);
    Hold();
    Seconds(1.0);
    EXPECT_EQ(Parameter("MusicLowpass"), 5000.0f) << "the next start opens it again";
}

TEST_F(AudioManagerTest, ALevelLoadedAfterARestartFromThePauseStaysMuffledUntilItStarts) {
    BootToClub();
    Hold();
    Seconds(1.0);
    // The settings panel's restart: pause, the restart request, then resume on the way out.
    Raise(EventTypes::OnPause);
    Raise(EventTypes::OnRestartClick);
    Raise(EventTypes::OnResume);
    EventRunner::LevelRestart(engine);
    // Leaves 150 frames for the load and for ramps to finish. The resume above asks for an open
    // filter, so a value of 100 shows that the opening does not carry over into the newly loaded
    // level.
    Seconds(2.5);
    EXPECT_FALSE(Audio().IsStarted());
    EXPECT_EQ(Parameter("MusicLowpass"), 100.0f);
    Hold();
    Seconds(1.0);
    EXPECT_EQ(Parameter("MusicLowpass"), 5000.0f);
}

// One row of stored switches and the volumes expected from them. An empty optional leaves the key
// unwritten, which is a different case from a stored 0.
struct SwitchCase {
    std::optional<int> soundFx;
    std::optional<int> music;
    float soundVolume;
    float musicVolume;
};

class StartUpVolumeTest : public AudioFixture, public testing::WithParamInterface<SwitchCase> {};

// The switches must be in the store before Boot, since the volumes are checked as start-up leaves
// them and no setter is called afterwards.
TEST_P(StartUpVolumeTest, FollowsTheStoredSwitchesWithoutARamp) {
    const SwitchCase& c = GetParam();
    if (c.soundFx) {
        Store().SetInt("SoundFxState", *c.soundFx);
    }
    if (c.music) {
        Store().SetInt("MusicState", *c.music);
    }
    Boot();
    // Ten frames into a half-second ramp it would still be on its way.
    EXPECT_EQ(Parameter("SoundVolume"), c.soundVolume);
    EXPECT_EQ(Parameter("MusicVolume"), c.musicVolume);
}

// Only a stored 1 or a missing key means on, giving 0; both 0 and 2 give -80. The mixed rows, such
// as 1 for sound and 0 for music, would catch the two keys being swapped.
INSTANTIATE_TEST_SUITE_P(Switches, StartUpVolumeTest,
                         testing::Values(SwitchCase{std::nullopt, std::nullopt, 0, 0},
                                         SwitchCase{1, 0, 0, -80}, SwitchCase{0, 1, -80, 0},
                                         SwitchCase{2, 2, -80, -80}));

}  // namespace
