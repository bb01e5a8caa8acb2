// The player's switches: stored as 1 or 0, on only when stored as exactly 1.
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/SettingsManager.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::BoolArgs;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventTypes;

class SettingsManagerTest : public FrameworkFixture {
  protected:
    VX::Managers::SettingsManager& Settings() { return MainManager::Instance().SettingsManager(); }
};

TEST_F(SettingsManagerTest, StoredValuesOtherThanOneReadAsOff) {
    Boot();
    struct Case {
        const char* stored;  // null: key absent
        int value;
        bool on;
    };
    for (const Case& c : {Case{nullptr, 0, true}, Case{"x", 1, true}, Case{"x", 0, false},
                          Case{"x", 2, false}, Case{"x", -1, false}}) {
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
    MainManager::Instance().EventManager().Register(
        EventTypes::VibrationChange,
        VX::Managers::Events::SimpleCallback(&listener, &Listener::OnChange), false);
    Settings().ChangeVib(false);
    EXPECT_EQ(Store().GetInt("VibrationState", -1), 0);
    EXPECT_FALSE(Settings().VibOn());
    EXPECT_EQ(raised, std::vector<bool>{false});
}

}  // namespace
