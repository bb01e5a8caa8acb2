// The player's switches: stored as 1 or 0, on only when stored as exactly 1; the
// sound and music switches fade their mixer volume in half a second of real time.
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioMixer.h"
#include "framework/FrameworkFixture.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::BoolArgs;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventTypes;

// Flips the switches on a booted framework and follows each one to its stored number, its mixer
// volume and its event. Volume reads the live mixer, where 0 is the full level and -80 is silence.
// A value stored before the boot is picked up by the start-up, and later ones need another
// Initialize. Fades need frames to run, while the stored number is there as soon as the setter
// returns.
class SettingsManagerTest : public FrameworkFixture {
  protected:
    VX::Managers::SettingsManager& Settings() {
        return MainManager::Instance(engine).SettingsManager();
    }
    float Volume(const char* parameter) {
        // NaN is equal to nothing, so if the mixer leaves the value unset, the comparison in the
        // test fails and does not match a volume by chance.
        float value = std::numeric_limits<float>::quiet_NaN();
        engine.Assets().Load<engine::AudioMixer>("MainMixer").GetFloat(parameter, value);
        return value;
    }
};

TEST_F(SettingsManagerTest, AFreshInstallHasEverySwitchOn) {
    Boot();
    EXPECT_TRUE(Settings().VibOn());
    EXPECT_TRUE(Settings().SoundFx());
    EXPECT_TRUE(Settings().Music());
    EXPECT_EQ(Volume("SoundVolume"), 0.0f);
    EXPECT_EQ(Volume("MusicVolume"), 0.0f);
}

TEST_F(SettingsManagerTest, MusicStoredAsTwoStartsSilent) {
    Store().SetInt("MusicState", 2);
    Boot();
    EXPECT_FALSE(Settings().Music());
    // Already silent when the boot ends, while the sound volume stays at 0, so one switch does not
    // touch the other's volume.
    EXPECT_EQ(Volume("MusicVolume"), -80.0f);
    EXPECT_EQ(Volume("SoundVolume"), 0.0f);
}

TEST_F(SettingsManagerTest, ASwitchStoresAtOnceAndFadesItsVolumeInHalfASecondEvenPaused) {
    using Settings_ = VX::Managers::SettingsManager;
    struct Case {
        const char* key;
        const char* parameter;
        void (Settings_::*set)(bool);
    };
    Boot();
    // With the scale at 0 no game time passes, so a fade that ran on game time would never leave
    // its first volume.
    engine.GetClock().SetTimeScale(0.0f);
    const double gameTime = engine.GetClock().GameTime();
    for (const Case c : {Case{"MusicState", "MusicVolume", &Settings_::SetMusic},
                         Case{"SoundFxState", "SoundVolume", &Settings_::SetSoundFx}}) {
        (Settings().*c.set)(false);
        EXPECT_EQ(Store().GetInt(c.key, -1), 0) << c.key;
        // Thirty frames make up the 0.5 s. After 15 of them the volume must be strictly between 0
        // and -80, which rules out a jump, and after 30 it must be exactly at the end.
        Steps(15);
        EXPECT_LT(Volume(c.parameter), 0.0f) << c.parameter;
        EXPECT_GT(Volume(c.parameter), -80.0f) << c.parameter;
        Steps(15);
        EXPECT_EQ(Volume(c.parameter), -80.0f) << c.parameter << " after 0.5 s";
        (Settings().*c.set)(true);
        EXPECT_EQ(Store().GetInt(c.key, -1), 1) << c.key;
        Steps(30);
        EXPECT_EQ(Volume(c.parameter), 0.0f) << c.parameter << " after 0.5 s";
    }
    EXPECT_EQ(engine.GetClock().GameTime(), gameTime) << "no game time went by";
}

TEST_F(SettingsManagerTest, StoredValuesOtherThanOneReadAsOff) {
    Boot();
    struct Case {
        const char* stored;  // null: key absent
        int value;
        bool on;
    };
    // The text only marks that a value is stored, and the key is "MusicState" in all cases. An
    // absent key reads as on, unlike a stored 0, 2 or -1.
    for (const Case& c : {Case{nullptr, 0, true}, Case{"x", 1, true}, Case{"x", 0, false},
                          Case{"x", 2, false}, Case{"x", -1, false}}) {
        // Removes the value of the case before, so that an absent key is really absent. Initialize
        // then reads the store anew.
        Store().DeleteAll();
        if (c.stored) {
            Store().SetInt("MusicState", c.value);
        }
        Settings().Initialize();
        EXPECT_EQ(Settings().Music(), c.on) << c.value;
    }
}

TEST_F(SettingsManagerTest, SwitchesAreStoredAtOnce) {
    Boot();
    Settings().SetMusic(false);
    Settings().SetSoundFx(false);
    // No frame is run between the setters and these checks, so the values must be written within
    // the calls. The -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store().GetInt("MusicState", -1), 0);
    EXPECT_EQ(Store().GetInt("SoundFxState", -1), 0);
    Settings().SetMusic(true);
    EXPECT_EQ(Store().GetInt("MusicState", -1), 1);
    EXPECT_TRUE(Settings().Music());
    EXPECT_FALSE(Settings().SoundFx());
}

TEST_F(SettingsManagerTest, ChangeVibStoresAndRaises) {
    Boot();
    std::vector<bool> raised;
    struct Listener {
        std::vector<bool>* raised;
        void OnChange(EventArgs* args) {
            raised->push_back(VX::Managers::Events::ArgsAs<BoolArgs>(args).value);
        }
    } listener{&raised};
    MainManager::Instance(engine).EventManager().Register(
        EventTypes::VibrationChange,
        VX::Managers::Events::SimpleCallback(&listener, &Listener::OnChange), false);
    Settings().ChangeVib(false);
    EXPECT_EQ(Store().GetInt("VibrationState", -1), 0);
    EXPECT_FALSE(Settings().VibOn());
    // Exactly one event, carrying the new value. The list would show a second one.
    EXPECT_EQ(raised, std::vector<bool>{false});
}

}  // namespace
