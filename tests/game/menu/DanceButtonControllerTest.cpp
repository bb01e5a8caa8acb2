// The dances page as the level loads set it up: the active dance from the store,
// the locks, the selection, the income figures, and what a damaged store or a
// level reload must not break.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventRunner.h"
#include "game/dance/DanceDataElement.h"
#include "game/menu/DanceButtonController.h"
#include "tests/game/DanceFloorFixture.h"

namespace {

using Game::Dances;

// In button order, so a loop over it reaches each of the ten buttons and can find the first locked
// one.
constexpr Dances allDances[] = {Dances::Dance1, Dances::Dance2, Dances::Dance3, Dances::Dance4,
                                Dances::Dance5, Dances::Dance6, Dances::Dance7, Dances::Dance8,
                                Dances::Dance9, Dances::Dance10};

// Takes the key from the button class, so the tests follow if its form changes.
std::string LockKey(Dances dance) {
    return Game::DanceButtons::LockKey(dance);
}

// Each test writes locks or the active dance to the store, boots the level and reads the buttons
// back. A button is in one of three states: unlocked; next in line, which is the first locked one,
// showing its own picture and pressable; or locked further on, showing a question mark and not
// pressable.
class DanceButtonControllerTest : public dance_test::DanceFloorFixture {
  protected:
    std::string Icon(Dances dance) {
        return Part(dance, "Icon").GetComponent<engine::Image>()->Sprite();
    }
    // Button(dance) is the fixture's dance button; the engine's own Button component sits on the
    // same object and decides whether it reacts.
    bool Pressable(Dances dance) {
        return Button(dance).GetObject().GetComponent<engine::Button>()->Interactable();
    }
};

TEST_F(DanceButtonControllerTest, AFreshGamePlaysTheFirstDanceAndOffersTheSecond) {
    BootToLevel();
    EXPECT_EQ(Controller().ActiveDance(), Dances::Dance1);
    // The store was empty, so the load itself wrote the chosen dance back.
    EXPECT_EQ(Store().GetInt("ACTIVE_DANCE_PREF"), 1);
    ASSERT_EQ(Controller().Buttons().size(), 10u);
    EXPECT_EQ(Controller().ActiveButton(), &Button(Dances::Dance1));
    for (Dances dance : allDances) {
        const bool first = dance == Dances::Dance1;
        SCOPED_TRACE(std::string(engine::EnumName(dance)));
        EXPECT_EQ(Button(dance).IsLocked(), !first);
        // The default of -1 tells a missing key from a stored 0, so this also shows that the load
        // writes a lock for every dance.
        EXPECT_EQ(Store().GetInt(LockKey(dance), -1), first ? 0 : 1);
        EXPECT_EQ(Part(dance, "Selected").IsActiveSelf(), first);
        EXPECT_EQ(Part(dance, "Lock").IsActiveSelf(), !first);
        // No time has passed since the boot, so the selected size is set at once during the load,
        // without the gradual change seen when the dance changes later.
        EXPECT_EQ(Button(dance).GetTransform().LocalScale(), glm::vec3(first ? 0.62f : 0.56f));
    }
    EXPECT_EQ(Icon(Dances::Dance1), "dance-1");
    EXPECT_TRUE(Pressable(Dances::Dance1));
    EXPECT_EQ(Icon(Dances::Dance2), "dance-2") << "next in line";
    EXPECT_TRUE(Pressable(Dances::Dance2));
    EXPECT_EQ(Icon(Dances::Dance3), "question-mark");
    EXPECT_FALSE(Pressable(Dances::Dance3));
}

TEST_F(DanceButtonControllerTest, EveryUnlockedButtonShowsTheBonusOfTheLastUnlockedDance) {
    // A stored 0 means unlocked, so Dance3 becomes the last unlocked dance and Dance4 the next in
    // line.
    for (Dances dance : {Dances::Dance1, Dances::Dance2, Dances::Dance3}) {
        Store().SetInt(LockKey(dance), 0);
    }
    BootToLevel();
    for (Dances dance : allDances) {
        SCOPED_TRACE(std::string(engine::EnumName(dance)));
        const Game::DanceButtons& button = Button(dance);
        // 20 is Dance3's bonus, which the buttons of Dance1 and Dance2 must show as well. Locked
        // buttons keep the value from their own data.
        const float expected = button.IsLocked() ? button.DanceData()->incomeValue : 20.0f;
        EXPECT_EQ(button.HighestIncomePercente(), expected);
    }
    EXPECT_EQ(TextOf(Dances::Dance1, "Income"), "+%20 $");
    EXPECT_EQ(TextOf(Dances::Dance4, "Income"), "+%35 $") << "locked: its own bonus";
    EXPECT_EQ(Icon(Dances::Dance4), "dance-4") << "the first locked one is next in line";
}

struct StoredLock {
    int value;
    bool locked;
};

class StoredLockTest : public DanceButtonControllerTest,
                       public ::testing::WithParamInterface<StoredLock> {};

TEST_P(StoredLockTest, OnlyAStoredOneKeepsADanceLocked) {
    Store().SetInt(LockKey(Dances::Dance5), GetParam().value);
    BootToLevel();
    EXPECT_EQ(Button(Dances::Dance5).IsLocked(), GetParam().locked);
    // The load writes the lock back in its plain form: a stored 2 or -1 unlocks the dance and is
    // replaced by 0.
    EXPECT_EQ(Store().GetInt(LockKey(Dances::Dance5)), GetParam().locked ? 1 : 0);
    EXPECT_TRUE(Button(Dances::Dance6).IsLocked()) << "the default holds for the others";
}

INSTANTIATE_TEST_SUITE_P(Values, StoredLockTest,
                         ::testing::Values(StoredLock{1, true}, StoredLock{0, false},
                                           StoredLock{2, false}, StoredLock{-1, false}));

struct StoredDance {
    int stored;
    Dances active;
    bool warned;
};

class StoredDanceTest : public DanceButtonControllerTest,
                        public ::testing::WithParamInterface<StoredDance> {};

TEST_P(StoredDanceTest, ADanceWithoutAButtonFallsBackToTheFirst) {
    Store().SetInt("ACTIVE_DANCE_PREF", GetParam().stored);
    BootToLevel();
    EXPECT_EQ(Controller().ActiveDance(), GetParam().active);
    EXPECT_EQ(Controller().ActiveButton(), &Button(GetParam().active));
    EXPECT_TRUE(Part(GetParam().active, "Selected").IsActiveSelf());
    // The fallback is stored too: after a stored 57 the key holds 1, so the next load finds a
    // dance that has a button.
    EXPECT_EQ(Store().GetInt("ACTIVE_DANCE_PREF"), static_cast<int>(GetParam().active));
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "active dance"), GetParam().warned);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// 0, 57 and -3 match no button, so each falls back to Dance1 with a warning. The row with 3
// unlocks nothing, yet Dance3 is still taken as the active dance.
INSTANTIATE_TEST_SUITE_P(Values, StoredDanceTest,
                         ::testing::Values(StoredDance{3, Dances::Dance3, false},
                                           StoredDance{0, Dances::Dance1, true},
                                           StoredDance{57, Dances::Dance1, true},
                                           StoredDance{-3, Dances::Dance1, true}));

TEST_F(DanceButtonControllerTest, WithEveryDanceLockedTheBonusesStayTheirOwn) {
    // Dance1 is unlocked by default, so its lock has to be stored to leave no unlocked dance whose
    // bonus the others could show.
    Store().SetInt(LockKey(Dances::Dance1), 1);
    BootToLevel();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    for (Dances dance : allDances) {
        SCOPED_TRACE(std::string(engine::EnumName(dance)));
        EXPECT_TRUE(Button(dance).IsLocked());
        EXPECT_EQ(Button(dance).HighestIncomePercente(), Button(dance).DanceData()->incomeValue);
    }
    EXPECT_TRUE(Pressable(Dances::Dance1)) << "the first locked one is next in line";
}

TEST_F(DanceButtonControllerTest, TheStoreFollowsEveryChangeOfDance) {
    // The change below is raised as an event, not through a press on the button, so the store and
    // the selection must follow the event itself.
    Store().SetInt(LockKey(Dances::Dance4), 0);
    BootToLevel();
    Game::DanceArgs args(Dances::Dance4);
    Game::EventRunner::ChangeDance(engine, args);
    EXPECT_EQ(Store().GetInt("ACTIVE_DANCE_PREF"), 4);
    EXPECT_EQ(Controller().ActiveButton(), &Button(Dances::Dance4));
    EXPECT_FALSE(Part(Dances::Dance1, "Selected").IsActiveSelf());
    EXPECT_TRUE(Part(Dances::Dance4, "Selected").IsActiveSelf());
    // The selection marks switch at once, but the sizes need time: after 0.6 s both must have
    // reached their final values exactly.
    Seconds(0.6);
    EXPECT_EQ(Button(Dances::Dance1).GetTransform().LocalScale(), glm::vec3(0.56f));
    EXPECT_EQ(Button(Dances::Dance4).GetTransform().LocalScale(), glm::vec3(0.62f));
}

// The parameter is the number of level restarts made one after the other.
class LevelReloadTest : public DanceButtonControllerTest,
                        public ::testing::WithParamInterface<int> {};

TEST_P(LevelReloadTest, EachLevelLoadAnnouncesTheDanceOnce) {
    Store().SetInt("ACTIVE_DANCE_PREF", 1);
    BootToLevel();
    // Listening starts after the boot, so the first load's own announcement is not collected.
    Listen();
    for (int reload = 0; reload < GetParam(); ++reload) {
        // Emptied before each restart, so the list holds only what that one load announces; a
        // second entry would mean that two listeners answered.
        dances.raised.clear();
        // Kept only to recognise when the active level has been replaced by a new one.
        const Level* previous = &Level::Active(engine);
        VX::Managers::Events::EventRunner::LevelRestart(engine);
        StepUntilNewLevel(previous);
        EXPECT_EQ(dances.raised, std::vector<Dances>{Dances::Dance1}) << "reload " << reload;
    }
    // Built to equal the controller's own registration, so that it can be counted in the bus's
    // list.
    const VX::Managers::Events::SimpleCallback listener(&Controller(),
                                                        &Game::DanceButtonController::levelLoaded);
    const std::vector<VX::Managers::Events::SimpleCallback> listed =
        Bus().GetCallbacks(VX::Managers::Events::EventTypes::LevelLoaded);
    // This count covers only the present controller; a listener left behind by an earlier one
    // would not be equal to it.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), listener), 1);

    // Raising LevelLoaded once more by hand covers the rest: any leftover controller that still
    // answered would announce the dance a second time.
    dances.raised.clear();
    Bus().InvokeEvent(VX::Managers::Events::EventTypes::LevelLoaded, nullptr);
    EXPECT_EQ(dances.raised, std::vector<Dances>{Dances::Dance1});
}

// Three restarts in a row would let leftover listeners add up, which a single restart might not
// show.
INSTANTIATE_TEST_SUITE_P(Reloads, LevelReloadTest, ::testing::Values(1, 3));

}  // namespace
