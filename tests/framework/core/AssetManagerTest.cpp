// The string-keyed registry.
#include <gtest/gtest.h>

#include "framework/core/AssetManager.h"

namespace {

VX::DictionaryData<float> Entry(const char* key, float value) {
    return {std::string(key), value};
}

TEST(AssetManagerTest, LookupsOfMissingKeysGiveNothing) {
    VX::AssetManager registry;
    registry.floatData = {Entry("TapTapIncomeMultiplier", 2)};
    registry.Initialize();
    EXPECT_EQ(registry.GetFloat("TapTapIncomeMultiplier"), 2.0f);
    EXPECT_EQ(registry.GetFloat("tapTapIncomeMultiplier"), 0.0f);
    EXPECT_EQ(registry.GetPrefab("CurrencyUI"), nullptr);
}

TEST(AssetManagerTest, OneKeyInTwoArraysIsFine) {
    engine::Template shared("Shared", [] { return std::make_unique<engine::SceneObject>(); });
    VX::AssetManager registry;
    registry.prefabData = {{std::string("Shared"), &shared}};
    registry.floatData = {Entry("Shared", 1)};
    registry.Initialize();
    EXPECT_EQ(registry.GetPrefab("Shared"), &shared);
    EXPECT_EQ(registry.GetFloat("Shared"), 1.0f);
}

TEST(AssetManagerTest, DuplicateOrMissingKeysStopAtTheBadEntry) {
    VX::AssetManager registry;
    registry.floatData = {Entry("A", 1), Entry("A", 2), Entry("B", 3)};
    EXPECT_THROW(registry.Initialize(), std::invalid_argument);
    EXPECT_EQ(registry.GetFloat("A"), 1.0f);
    EXPECT_EQ(registry.GetFloat("B"), 0.0f);
    // A second run meets the keys of the first.
    registry.floatData = {Entry("C", 1)};
    registry.prefabData.push_back({std::nullopt, nullptr});
    EXPECT_THROW(registry.Initialize(), std::invalid_argument);
    EXPECT_EQ(registry.GetFloat("C"), 0.0f);
}

}  // namespace
