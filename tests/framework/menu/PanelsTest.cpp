// The manager scene's panels on the level events: fades that interrupt each other,
// the end panels shown once a level, the loading wipe and what it raises, and the
// panels coming back after a level change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/menu/FailPanel.h"
#include "framework/menu/LoadingPanel.h"
#include "framework/menu/MenuFixture.h"
#include "framework/menu/TutorialPanel.h"
#include "framework/menu/WinPanel.h"

namespace menu_test {
namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventRunner;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::SimpleCallback;
using VX::Managers::Menu::PanelManager;

/// Counts the raises of the events it listens to, by name.
struct Listener {
    // Kept in the order of arrival, so a comparison with a one-element vector proves both which
    // event came and that nothing else was raised.
    std::vector<std::string> heard;
    void Restart(EventArgs*) { heard.push_back("LevelRestart"); }
    void Finish(EventArgs*) { heard.push_back("LevelFinish"); }
};

// Each test starts from a level that is already running. The callbacks hold the address of
// `listener`, so it has to be a member that lasts as long as the test, not a local of SetUp.
class PanelsTest : public MenuFixture {
  protected:
    void SetUp() override {
        BootToLevel();
        auto& bus = MainManager::Instance(engine).EventManager();
        // Registered after the boot, so whatever the boot itself raises stays out of `heard` and
        // the tests can expect it to be empty.
        bus.Register(EventTypes::LevelRestart, SimpleCallback(&listener, &Listener::Restart),
                     false);
        bus.Register(EventTypes::LevelFinish, SimpleCallback(&listener, &Listener::Finish), false);
    }

    VX::Managers::MenuManager& Menus() { return MainManager::Instance(engine).MenuManager(); }
    static float Alpha(PanelManager& panel) { return panel.CanvasGroup()->Alpha(); }
    // True only once a fade-in has finished: the object is active from the start of a fade, but
    // alpha reaches exactly 1 and input opens only at its end. The exact float comparison relies
    // on the fade landing on 1.
    static bool Shown(PanelManager& panel) {
        return panel.GetObject().IsActiveSelf() && Alpha(panel) == 1.0f &&
               panel.CanvasGroup()->Interactable();
    }
    LooneyToonsScript& Wipe() { return Menus().LoadingPanel().LooneyToons(); }
    /// Information lines that read exactly `text`.
    int Lines(const std::string& text) const {
        int count = 0;
        for (const auto& line : log.Lines()) {
            // Both level and whole text must match, so a longer line that merely contains "Fail"
            // isn't counted.
            count += line.level == engine::LogLevel::Info && line.text == text ? 1 : 0;
        }
        return count;
    }

    Listener listener;
};

TEST_F(PanelsTest, AppearAndDisappearReverseEachOtherFromTheAlphaReached) {
    // The panel starts inactive, so the first Disappear has nothing to fade and must not activate
    // it.
    PanelManager& fail = Menus().FailPanel();
    ASSERT_FALSE(fail.GetObject().IsActiveSelf());
    fail.Disappear();
    EXPECT_FALSE(fail.GetObject().IsActiveSelf()) << "an inactive panel is left alone";

    fail.Appear(nullptr);
    // Half of a 0.3 s fade, hence an alpha near 0.5. The tolerance of 0.06 is about one frame, as
    // 0.3 s at 60 frames a second is 18 steps of 1/18 each.
    Seconds(0.15);
    const float halfway = Alpha(fail);
    EXPECT_NEAR(halfway, 0.5f, 0.06f);
    EXPECT_FALSE(fail.CanvasGroup()->Interactable()) << "input opens only at alpha 1";

    // Interrupts the fade-in. Had the fade-out started from 1 instead of the alpha reached, the
    // next reading would be higher than `halfway`, not lower.
    fail.Disappear();
    Steps(1);
    const float lower = Alpha(fail);
    EXPECT_LT(lower, halfway) << "the fade-out starts where the fade-in stood";
    // Two frames' worth: the fade's first step runs as it starts.
    EXPECT_NEAR(lower, halfway - 2.0f / 18, 1e-3f);
    fail.Appear(nullptr);
    Steps(1);
    EXPECT_GT(Alpha(fail), lower) << "and the fade-in where the fade-out stood";
    // A whole fade's length, so it is enough to reach 1 from any alpha the interruption left.
    Seconds(0.3);
    EXPECT_TRUE(Shown(fail));

    fail.Disappear();
    Seconds(0.35);
    // The end of the fade-out also deactivates the object and stops it catching input, so an
    // invisible panel can't swallow clicks meant for what lies below.
    EXPECT_FALSE(fail.GetObject().IsActiveSelf());
    EXPECT_FALSE(fail.CanvasGroup()->BlocksRaycasts());
}

TEST_F(PanelsTest, AFadeRunsInRealTimeWhileTheGameIsPaused) {
    // Stops game time only. Seconds still advances real time, so a fade counted in game time would
    // stay at its start here.
    engine.GetClock().SetTimeScale(0);
    Menus().FailPanel().Appear(nullptr);
    Seconds(0.35);
    EXPECT_TRUE(Shown(Menus().FailPanel()));
}

TEST_F(PanelsTest, TwoFailuresShowTheFailPanelOnceAndAWinAfterThemNone) {
    // The first failure sets the guard that decides the level. The second failure and the later
    // success are still raised and logged, but neither may schedule another panel.
    EventRunner::LevelFail(engine);
    EventRunner::LevelFail(engine);
    EventRunner::LevelSuccess(engine);
    EXPECT_EQ(Lines("Fail"), 2);
    EXPECT_EQ(Lines("Success"), 1);
    // Hidden as soon as the level ends, before any frame runs and well before the end panel
    // appears.
    EXPECT_FALSE(Menus().GamePanel().SettingsButton()->IsActiveSelf());

    Seconds(0.9);
    EXPECT_FALSE(Menus().FailPanel().GetObject().IsActiveSelf()) << "waits failPanelAppearTime";
    // Now 1.4 s after the failure: the delay is over and the two fades overlap, the fail panel
    // already active while the game panel is on its way out.
    Seconds(0.5);
    EXPECT_TRUE(Menus().FailPanel().GetObject().IsActiveSelf());
    EXPECT_LT(Alpha(Menus().GamePanel()), 1.0f);
    Seconds(1);
    EXPECT_TRUE(Shown(Menus().FailPanel()));
    EXPECT_FALSE(Menus().GamePanel().GetObject().IsActiveSelf());
    // Checked 2.4 s after the events, late enough for a success panel wrongly scheduled by the win
    // to have appeared.
    EXPECT_FALSE(Menus().SuccessPanel().GetObject().IsActiveSelf());
}

TEST_F(PanelsTest, TheEndPanelDelayFollowsGameTime) {
    EventRunner::LevelSuccess(engine);
    engine.GetClock().SetTimeScale(0);
    // Three real seconds add nothing to a delay counted in game time, unlike the fades, which go
    // on during a pause.
    Seconds(3);
    EXPECT_FALSE(Menus().SuccessPanel().GetObject().IsActiveSelf());
    engine.GetClock().SetTimeScale(1);
    // Covers the whole delay, still unspent after the pause, and the fade-in after it.
    Seconds(1.5);
    EXPECT_TRUE(Shown(Menus().SuccessPanel()));
}

TEST_F(PanelsTest, ANewLevelStartClearsTheGuards) {
    EventRunner::LevelFail(engine);
    EXPECT_TRUE(Menus().GameOver());
    // Without this start the earlier failure would still hold, and the success below would be
    // ignored as a second ending of the same level.
    EventRunner::LevelStart(engine);
    EXPECT_FALSE(Menus().GameOver());
    EventRunner::LevelSuccess(engine);
    EXPECT_TRUE(Menus().YouWin());
}

TEST_F(PanelsTest, TheWipeClosesThenRaisesRestartOrFinish) {
    // The lambdas capture nothing, so they convert to plain function pointers. The last case
    // raises the event with no record at all, which has to count as a restart rather than fail.
    const struct {
        const char* name;
        void (*start)(engine::Engine& engine);
        const char* raised;
    } cases[] = {
        {"restart", [](engine::Engine& engine) { EventRunner::LoadSceneStart(engine, false); },
         "LevelRestart"},
        {"finish", [](engine::Engine& engine) { EventRunner::LoadSceneStart(engine, true); },
         "LevelFinish"},
        {"no record",
         [](engine::Engine& engine) {
             MainManager::Instance(engine).EventManager().InvokeEvent(EventTypes::LoadSceneStart,
                                                                      nullptr);
         },
         "LevelRestart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(3);  // the level loaded again and the wipe open
        // Drops what the previous case raised, since one listener serves the whole loop.
        listener.heard.clear();
        const float open = Wipe().OpenWidth();
        ASSERT_GT(open, 0.0f);
        ASSERT_EQ(Wipe().CurrentWidth(), open);
        engine.GetClock().SetTimeScale(0);  // the wipe runs in real time
        c.start(engine);
        // Partway through the close: the width lies strictly between shut and open, and nothing
        // may be raised until the screen is fully covered.
        Seconds(0.3);
        EXPECT_GT(Wipe().CurrentWidth(), 0.0f);
        EXPECT_LT(Wipe().CurrentWidth(), open);
        EXPECT_TRUE(listener.heard.empty());
        Seconds(0.3);
        EXPECT_EQ(Wipe().CurrentWidth(), 0.0f);
        // Exactly one raise, of the expected event, once the width is 0.
        EXPECT_EQ(listener.heard, std::vector<std::string>{c.raised});
        // Game time has to run again before the next case, which waits for the level to load and
        // the wipe to open.
        engine.GetClock().SetTimeScale(1);
    }
}

TEST_F(PanelsTest, AWipeOpeningMidCloseTakesOverFromTheWidthReached) {
    EventRunner::LoadSceneStart(engine, false);
    // Same moment as in the test above, where the close is known to be unfinished.
    Seconds(0.3);
    const float reached = Wipe().CurrentWidth();
    EventRunner::LoadSceneFinish(engine);
    Steps(1);
    // After a single frame the width is already above the one reached, so the opening went on from
    // there instead of waiting for the close or starting again from 0.
    EXPECT_GT(Wipe().CurrentWidth(), reached);
    Seconds(0.6);
    EXPECT_EQ(Wipe().CurrentWidth(), Wipe().OpenWidth());
    // By now the interrupted close would have ended, so a raise it still had pending would have
    // shown up.
    EXPECT_TRUE(listener.heard.empty()) << "an interrupted close raises nothing";
}

TEST_F(PanelsTest, HalfASecondAfterALevelChangeTheGamePanelReturns) {
    EventRunner::LevelFail(engine);
    Seconds(2.5);
    ASSERT_TRUE(Shown(Menus().FailPanel()));
    EventRunner::LevelRestart(engine);
    // Just short of the half second: the fail panel must still be fully shown, not yet fading.
    Seconds(0.45);
    EXPECT_TRUE(Shown(Menus().FailPanel()));
    // At 0.95 s the half-second wait and the 0.3 s fade, 0.8 s together, are both over.
    Seconds(0.5);
    EXPECT_FALSE(Menus().FailPanel().GetObject().IsActiveSelf());
    EXPECT_TRUE(Shown(Menus().GamePanel()));
}

TEST_F(PanelsTest, EndPanelsReadTheLevelTheyAreAbout) {
    // One stored value gives two texts: the fail panel shows it plus one, 4 + 1 = 5, and the win
    // panel shows it as it is, 4. Both panels are opened directly, so no level event changes the
    // stored value in between.
    Store().SetInt("Level", 4);
    Menus().FailPanel().Appear(nullptr);
    Menus().SuccessPanel().Appear(nullptr);
    const auto text = [this](const char* path) {
        return engine.Scenes()
            .GetScene("ManagerScene")
            ->Find(path)
            ->GetComponent<engine::Text>()
            ->GetText();
    };
    EXPECT_EQ(text("Menus/FailPanel/LevelText"), "Level 5");
    EXPECT_EQ(text("Menus/WinPanel/LevelText"), "Level 4");
}

TEST_F(PanelsTest, TheTapHintShowsUntilTheLevelStartsAndAfterEveryChange) {
    TutorialPanel& tutorial = Menus().TutorialPanel();
    EXPECT_EQ(tutorial.TutorialId(), 0);
    EXPECT_TRUE(tutorial.GetObject().Find("TapHint")->IsActiveSelf());
    EXPECT_TRUE(Shown(tutorial));
    // No frame runs between the raise and the check, so the hint must be gone at once, without a
    // fade.
    EventRunner::LevelStart(engine);
    EXPECT_FALSE(tutorial.GetObject().IsActiveSelf());
    EventRunner::LevelRestart(engine);
    // Only the active flag is checked, because a fade-in would have had no frame to raise the
    // alpha yet.
    EXPECT_TRUE(tutorial.GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace menu_test
