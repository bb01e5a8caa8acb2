// The settings panel as a player uses it: opening pauses the game in real time,
// closing resumes it, the switches store at once and never report their own
// setup, and restart starts the loading sequence.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SettingsManager.h"
#include "framework/events/EventManager.h"
#include "framework/menu/LoadingPanel.h"
#include "framework/menu/MenuFixture.h"
#include "framework/menu/SettingsPanel.h"
#include "framework/menu/VXToggle.h"

namespace menu_test {
namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::BoolArgs;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::SimpleCallback;

// Clicks the real buttons through the UI pointer, or calls the panel directly, and checks what
// follows on the clock, in the store and on the event bus. Heard notes the pause, resume and
// restart events in one list, so their order and any repeat show up in a comparison, and the
// vibration values in another. The fixture boots to the level before it registers Heard, which
// keeps events of the start-up out of both lists. Tests then let time pass with Seconds, since the
// time scale and the knobs move over several frames.
struct Heard {
    std::vector<EventTypes> events;
    std::vector<bool> vibration;
    void Pause(EventArgs*) { events.push_back(EventTypes::OnPause); }
    void Resume(EventArgs*) { events.push_back(EventTypes::OnResume); }
    void RestartClick(EventArgs*) { events.push_back(EventTypes::OnRestartClick); }
    void Vibration(EventArgs* args) {
        vibration.push_back(VX::Managers::Events::ArgsAs<BoolArgs>(args).value);
    }
};

class SettingsPanelTest : public MenuFixture {
  protected:
    void SetUp() override {
        BootToLevel();
        auto& bus = MainManager::Instance(engine).EventManager();
        bus.Register(EventTypes::OnPause, SimpleCallback(&heard, &Heard::Pause), false);
        bus.Register(EventTypes::OnResume, SimpleCallback(&heard, &Heard::Resume), false);
        bus.Register(EventTypes::OnRestartClick, SimpleCallback(&heard, &Heard::RestartClick),
                     false);
        bus.Register(EventTypes::VibrationChange, SimpleCallback(&heard, &Heard::Vibration), false);
    }

    // Hides the fixture's Panel, which returns the game panel. In these tests the name means the
    // settings panel.
    SettingsPanel& Panel() { return MainManager::Instance(engine).MenuManager().SettingsPanel(); }
    engine::SceneObject& Object(const char* path) {
        return *engine.Scenes().GetScene("ManagerScene")->Find(path);
    }
    VXToggle& Toggle(const char* name) {
        return *Object((std::string("Menus/SettingsPanel/Window/") + name).c_str())
                    .GetComponent<VXToggle>();
    }
    glm::vec2 Knob(const char* name) {
        return Toggle(name)
            .Icon()
            .GetObject()
            .GetComponent<engine::RectTransform>()
            ->AnchoredPosition();
    }
    /// A press and release at the centre of the named element, and the frame that delivers it.
    void Click(const char* name) {
        // The centre is looked up at each click among the visible elements, so a button on a
        // closed panel fails here and is not pressed unseen.
        const auto centre = engine.Ui().FindVisibleElementCenter(name);
        ASSERT_TRUE(centre.has_value()) << name;
        engine.Ui().Pointer().Press(*centre);
        engine.Ui().Pointer().Release(*centre);
        Steps(1);
    }
    float TimeScale() { return engine.GetClock().TimeScale(); }

    Heard heard;
};

TEST_F(SettingsPanelTest, TheSettingsButtonPausesTheGameInRealTimeAndCloseResumesIt) {
    Click("SettingsButton");
    EXPECT_EQ(heard.events, std::vector<EventTypes>{EventTypes::OnPause});
    EXPECT_EQ(Object("Menus/SettingsPanel/Window")
                  .GetComponent<engine::AnimationPlayer>()
                  ->CurrentState(),
              "Open");
    // At 0.15 s the ramp has to be under way but not finished, which rules out a jump straight to
    // 0. At 0.15 + 0.2 = 0.35 s it must have arrived.
    Seconds(0.15);
    EXPECT_GT(TimeScale(), 0.0f);
    EXPECT_LT(TimeScale(), 1.0f);
    Seconds(0.2);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(Panel().CanvasGroup()->Alpha(), 1.0f);
    EXPECT_TRUE(Panel().CanvasGroup()->Interactable());

    Click("CloseSettingsButton");
    EXPECT_EQ(heard.events.back(), EventTypes::OnResume);
    EXPECT_EQ(Object("Menus/SettingsPanel/Window")
                  .GetComponent<engine::AnimationPlayer>()
                  ->CurrentState(),
              "Close");
    Seconds(0.3);
    EXPECT_EQ(TimeScale(), 1.0f);
    // The object is checked 0.3 + 0.1 = 0.4 s after the click, later than the time scale, because
    // it stays active while the window closes.
    Seconds(0.1);
    EXPECT_FALSE(Panel().GetObject().IsActiveSelf());
}

TEST_F(SettingsPanelTest, ClosingMidwayRampsBackFromTheScaleReached) {
    Panel().Open();
    Seconds(0.1);
    const float reached = TimeScale();
    // With the scale already at 0 the close would start from a full pause, and the midway case
    // would not be tested.
    ASSERT_GT(reached, 0.0f);
    Panel().Exit();
    Steps(1);
    // One frame after the close the scale must lie between the value reached and 1. A ramp
    // restarted from 0 would fall below it, and a jump would land on 1.
    EXPECT_GT(TimeScale(), reached);
    EXPECT_LT(TimeScale(), 1.0f);
    Seconds(0.3);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(SettingsPanelTest, RestartReportsTheClickClosesTheWipeAndResumes) {
    Panel().Open();
    Seconds(0.4);
    // Taken before the click as the measure for the wipe: a current width below it 0.3 s later
    // means that the wipe has begun to close.
    const float open =
        MainManager::Instance(engine).MenuManager().LoadingPanel().LooneyToons().OpenWidth();
    Click("RestartButton");
    // The whole list is compared, so the restart click must be reported before the resume, and
    // each of the three just once.
    EXPECT_EQ(heard.events,
              (std::vector<EventTypes>{EventTypes::OnPause, EventTypes::OnRestartClick,
                                       EventTypes::OnResume}));
    Seconds(0.3);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_LT(
        MainManager::Instance(engine).MenuManager().LoadingPanel().LooneyToons().CurrentWidth(),
        open);
}

TEST_F(SettingsPanelTest, FlippingASwitchStoresItAtOnce) {
    Panel().Open();
    Seconds(0.4);
    Click("VibrationToggle");
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(Store().GetInt("VibrationState", -1), 0);
    EXPECT_FALSE(MainManager::Instance(engine).SettingsManager().VibOn());
    EXPECT_EQ(heard.vibration, (std::vector<bool>{false, false}))
        << "the switch reports a second time after the settings do";
    Click("MusicToggle");
    EXPECT_EQ(Store().GetInt("MusicState", -1), 0);
    Click("MusicToggle");
    EXPECT_EQ(Store().GetInt("MusicState", -1), 1);
}

TEST_F(SettingsPanelTest, AKnobSlidesInRealTimeAndASetupMidSlideJumpsWithoutReporting) {
    Panel().Open();
    Seconds(0.4);
    VXToggle& sound = Toggle("SoundToggle");
    // The click below flips the switch, so it has to start on for the knob to leave the "on"
    // place.
    ASSERT_TRUE(sound.Value());
    const glm::vec2 on = Knob("SoundToggle");
    Click("SoundToggle");
    EXPECT_FALSE(sound.Value());
    EXPECT_EQ(sound.Icon().Sprite(), "switch-off");
    Seconds(0.2);
    EXPECT_NE(Knob("SoundToggle"), on) << "sliding while paused";

    int reports = 0;
    // The setup comes while the knob is still sliding towards off. It hands over a new callback
    // that counts, so a report made by the setup itself would show in the count.
    sound.Setup(true, [&](bool) { ++reports; });
    EXPECT_EQ(Knob("SoundToggle"), on) << "a setup puts the knob in place at once";
    EXPECT_EQ(sound.Icon().Sprite(), "switch-on");
    // Long enough for a slide that was still running to pull the knob away from its place again.
    Seconds(0.5);
    EXPECT_EQ(Knob("SoundToggle"), on) << "and the slide it cut off is gone";
    EXPECT_EQ(reports, 0);
    // The 0 comes from the click. A setup that stored its value would have left a 1.
    EXPECT_EQ(Store().GetInt("SoundFxState", -1), 0) << "the setup stored nothing";
}

}  // namespace
}  // namespace menu_test
