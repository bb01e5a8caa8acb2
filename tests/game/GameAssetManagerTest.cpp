// The game's entries in the string-keyed registry of its data.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/AssetManager.h"
#include "tests/game/GameFixture.h"

namespace {

// Loads the game's registry asset, initializes it and looks up sprites and one number by string
// key. A sprite lookup hands back a pointer, null for an unknown key, so the test asserts on the
// pointer before it reads the name behind it.
class GameAssetManagerTest : public GameFixture<> {};

TEST_F(GameAssetManagerTest, TheGameRegistersTheLockedIconTheMoneyAndOneIconPerDance) {
    auto& registry = engine.Assets().Load<VX::AssetManager>("AssetManager");
    registry.Initialize();
    ASSERT_NE(registry.GetSprite("DanceUnknown"), nullptr);
    EXPECT_EQ(*registry.GetSprite("DanceUnknown"), "question-mark");
    ASSERT_NE(registry.GetSprite("Dollar"), nullptr);
    for (int dance = 1; dance <= 10; ++dance) {
        const std::string key = "Dance" + std::to_string(dance);
        const std::string* sprite = registry.GetSprite(key);
        ASSERT_NE(sprite, nullptr) << key;
        EXPECT_EQ(*sprite, "dance-" + std::to_string(dance));
    }
    // The loop covers keys 1 to 10, so the first key past them must give null.
    EXPECT_EQ(registry.GetSprite("Dance11"), nullptr);
    EXPECT_EQ(registry.GetFloat("TapTapIncomeMultiplier"), 2.0f);
}

}  // namespace
