// The stored level order: its text form, and the order the levels are played in
// as the counter advances through successes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/scene/GameManager.h"
#include "framework/scene/LevelList.h"
#include "framework/scene/LevelManager.h"

namespace {

using testing::ElementsAre;
using VX::Managers::GameManager;
using VX::Managers::LevelManager;
using VX::Managers::Scene::LevelList;

// Checks the level order in steps: names taken from paths, the JSON text, the choice of a level
// for a counter, and the way successes change what is stored. LevelList turns a counter into a
// level number, while GameManager's LevelSuccess advances the counter and rewrites the order when
// a new block of levels begins. The two meet only in the preference store, so LevelOrderTest saves
// an order, then loads, chooses and succeeds in turn.
TEST(NameFromPathTest, TakesTheFileNameWithoutItsLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"scenes/Levels/Club.json", "Club"},
        {"Club.json", "Club"},
        {"Club", "Club"},
        {"a/b.c/Name", "Name"},
        {"a/Name.tar.gz", "Name.tar"},
        {"folder/", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(LevelManager::NameFromPath(path), name) << path;
    }
}

// The exact text matters because it is what the store keeps; the last list is out of order and has
// to come back that way.
TEST(LevelListTextTest, IsCompactJsonAndReadsBack) {
    EXPECT_EQ(LevelList::Ordered(1).ToJson(), R"({"levels":[0]})");
    EXPECT_EQ(LevelList::Ordered(4).ToJson(), R"({"levels":[0,1,2,3]})");
    const auto read = LevelList::FromJson(R"({"levels":[4,2,3]})");
    ASSERT_TRUE(read);
    EXPECT_THAT(read->levels, ElementsAre(4, 2, 3));
}

// The last text holds 2 to the power of 32. Cut down to 32 bits it would read as level 0, so a
// number out of range must refuse the whole list.
TEST(LevelListTextTest, TextThatIsNotALevelListReadsAsNone) {
    for (const char* text :
         {"", "{", "[]", "null", R"({"levels":"0"})", R"({"levels":[1.5]})",
          R"({"levels":[1,"a"]})", R"({"other":[0]})", R"({"levels":[4294967296]})"}) {
        EXPECT_FALSE(LevelList::FromJson(text)) << text;
    }
}

TEST(LevelListChooseTest, WrapsTheCounterAndTheLevelNumber) {
    // The counter picks a position modulo 3: 5 gives position 2 and level 4, 6 gives position 0
    // and level 2, and -1 counts as position 2. The level found is then taken modulo the catalogue
    // size, so 4 becomes 1 among three levels.
    const LevelList order{{2, 3, 4}};
    EXPECT_EQ(order.Choose(5, 5), 4);
    EXPECT_EQ(order.Choose(6, 5), 2);
    EXPECT_EQ(order.Choose(-1, 5), 4) << "remainders are taken non-negative";
    EXPECT_EQ(order.Choose(2, 3), 1) << "a stored number beyond the catalogue wraps";
    // Neither an empty order nor an empty catalogue leaves a divisor for the remainder, so both
    // are refused.
    EXPECT_THROW(LevelList{}.Choose(0, 5), std::logic_error);
    EXPECT_THROW(order.Choose(0, 0), std::logic_error);
}

/// The success step on a real GameManager and store, and the choice the catalogue makes
/// from what it stores.
class LevelOrderTest : public testing::Test {
  protected:
    // The echo is a setting shared by the whole process, so TearDown has to turn it on again for
    // later tests.
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    /// The level numbers played for counters 0 .. count - 1, succeeding after each.
    std::vector<int> Play(int levels, int tutorials, int count) {
        game.totalLevelCount = levels;
        game.tutorialLevelCount = tutorials;
        LevelList::Ordered(levels).Save(engine.Preferences());
        std::vector<int> played;
        for (int i = 0; i < count; ++i) {
            // Loaded anew in each round, because the success before it may have replaced the
            // order.
            const auto order = LevelList::Load(engine.Preferences());
            played.push_back(order->Choose(engine.Preferences().GetInt("Level"), levels));
            game.LevelSuccess();
        }
        return played;
    }

    // The order of these members matters: the scene is built on the engine and the manager inside
    // the scene, and destruction runs the other way.
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::LogCapture log;
    // A scene that is never loaded: the manager reaches the engine through it and gets no hooks.
    engine::Scene holder{engine, "LevelOrder", "LevelOrder"};
    GameManager& game =
        holder.AddRoot(std::make_unique<engine::SceneObject>("Game")).AddComponent<GameManager>();
};

TEST_F(LevelOrderTest, LevelsArePlayedOnceInOrderThenLooped) {
    struct Case {
        int levels;
        int tutorials;
        std::vector<int> played;
    };
    const Case cases[] = {
        // After the five levels, the three looped ones: a block starts at counters 5 and 8.
        {5, 2, {0, 1, 2, 3, 4, 4, 2, 3, 4, 2, 3}},
        // Without tutorials the whole catalogue loops, rebuilt at every multiple of N.
        {3, 0, {0, 1, 2, 0, 1, 2, 0, 1}},
        {1, 0, {0, 0, 0}},
        {4, 3, {0, 1, 2, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        // Clears the counter left by the previous case; without this the next one would start in
        // the middle of its sequence.
        engine.Preferences().DeleteAll();
        EXPECT_EQ(Play(c.levels, c.tutorials, static_cast<int>(c.played.size())), c.played)
            << c.levels << " levels, " << c.tutorials << " tutorials";
    }
}

TEST_F(LevelOrderTest, SuccessAtTheLastLevelStoresTheLoopedOrder) {
    // The fifth success moves the counter from 4 to 5, the end of the first pass, and the two
    // tutorials, 0 and 1, drop out of the order.
    Play(5, 2, 5);
    EXPECT_EQ(engine.Preferences().GetInt("Level"), 5);
    EXPECT_EQ(engine.Preferences().GetString("LevelList"), R"({"levels":[2,3,4]})");
}

TEST_F(LevelOrderTest, ShuffledLoopsKeepEveryLoopedLevel) {
    // A fixed seed makes the shuffle the same in every run.
    engine.GetRandom().Seed(7);
    game.shuffle = true;
    Play(6, 2, 6);
    auto order = LevelList::Load(engine.Preferences());
    ASSERT_TRUE(order);
    // Sorting removes the effect of the shuffle, leaving the question whether levels 2 to 5 are
    // each there once.
    std::sort(order->levels.begin(), order->levels.end());
    EXPECT_THAT(order->levels, ElementsAre(2, 3, 4, 5));
}

TEST_F(LevelOrderTest, AnEmptyOrAnUnreadableStoredOrderIsRebuiltAtSuccess) {
    game.totalLevelCount = 3;
    for (const char* stored : {R"({"levels":[]})", "not json"}) {
        engine.Preferences().DeleteAll();
        engine.Preferences().SetString("LevelList", stored);
        // The counter goes from 0 to 1, still inside the first pass of three, so the rebuilt order
        // is the full one.
        game.LevelSuccess();
        EXPECT_EQ(engine.Preferences().GetInt("Level"), 1) << stored;
        EXPECT_EQ(engine.Preferences().GetString("LevelList"), R"({"levels":[0,1,2]})") << stored;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"LevelList\"")) << stored;
    }
}

}  // namespace
