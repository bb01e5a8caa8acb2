// The string-keyed registry: lookups by exact key, keys shared between arrays, and the
// order of the copies when an entry is refused.
#include "framework/core/AssetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"

namespace {

// The tests fill the registry's public arrays, call Initialize to copy them into the maps, and
// read the result through the getters. The copy goes through sprites, prefabs, materials, textures
// and floats in that order. An entry with a duplicate key or with no key throws
// std::invalid_argument on the spot, and what was copied before it stays. The getters answer from
// the maps, so an entry added to an array is not found until a copy has reached it.
VX::DictionaryData<float> Entry(const char* key, float value) {
    return {std::string(key), value};
}

class AssetManagerTest : public ::testing::Test {
  protected:
    /// One entry under `key` in every array.
    void FillAll(VX::AssetManager& target, const char* key) {
        target.spriteData.push_back({std::string(key), "question-mark"});
        target.prefabData.push_back({std::string(key), &shared});
        target.materialData.push_back({std::string(key), &material});
        target.textureData.push_back({std::string(key), &texture});
        target.floatData.push_back(Entry(key, 1));
    }
    /// Which of the five maps hold `key`, as "sprite prefab material texture float".
    static std::string Holding(const VX::AssetManager& target, const char* key) {
        // The names are joined in the order of the copy, so the result can be compared directly
        // with a case's expected text.
        std::string found;
        const auto note = [&found](bool has, const char* kind) {
            if (has) {
                found += (found.empty() ? "" : " ") + std::string(kind);
            }
        };
        note(target.GetSprite(key) != nullptr, "sprite");
        note(target.GetPrefab(key) != nullptr, "prefab");
        note(target.GetMaterial(key) != nullptr, "material");
        note(target.GetTexture2D(key) != nullptr, "texture");
        // A missing float reads as 0, so an entry that holds 0 would look absent. FillAll stores 1
        // for this reason.
        note(target.GetFloat(key) != 0, "float");
        return found;
    }

    // The registry's entries point at these three objects. They are declared before it, so they
    // are destroyed after it.
    engine::Template shared{"Shared", [] { return std::make_unique<engine::SceneObject>(); }};
    engine::Material material;
    engine::Texture texture{16, 16};
    VX::AssetManager registry;
};

TEST_F(AssetManagerTest, LookupsOfMissingKeysGiveNothing) {
    registry.floatData = {Entry("TapTapIncomeMultiplier", 2)};
    registry.spriteData = {{std::string("DanceUnknown"), "question-mark"}};
    registry.Initialize();
    EXPECT_EQ(registry.GetFloat("TapTapIncomeMultiplier"), 2.0f);
    ASSERT_NE(registry.GetSprite("DanceUnknown"), nullptr);
    EXPECT_EQ(*registry.GetSprite("DanceUnknown"), "question-mark");
    // This key differs from the stored one in the case of its first letter alone, and that is
    // enough to miss. A miss gives 0 or null and does not throw.
    EXPECT_EQ(registry.GetFloat("tapTapIncomeMultiplier"), 0.0f);
    EXPECT_EQ(registry.GetSprite("danceUnknown"), nullptr);
    EXPECT_EQ(registry.GetPrefab("CurrencyUI"), nullptr);
    EXPECT_EQ(registry.GetMaterial("Background"), nullptr);
    EXPECT_EQ(registry.GetTexture2D("Background"), nullptr);
}

TEST_F(AssetManagerTest, OneKeyInEveryArrayIsFine) {
    // Each kind has its own map, so the same key collides within one array but not between two.
    FillAll(registry, "Shared");
    registry.Initialize();
    EXPECT_EQ(*registry.GetSprite("Shared"), "question-mark");
    EXPECT_EQ(registry.GetPrefab("Shared"), &shared);
    EXPECT_EQ(registry.GetMaterial("Shared"), &material);
    EXPECT_EQ(registry.GetTexture2D("Shared"), &texture);
    EXPECT_EQ(registry.GetFloat("Shared"), 1.0f);
}

TEST_F(AssetManagerTest, ARefusedEntryKeepsWhatWasCopiedBeforeIt) {
    // Sprites, templates, materials, textures, floats: what was copied before the bad entry
    // stays, the good entry ahead of it in its own array included; nothing after it is copied.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(VX::AssetManager&);
        const char* holding;
    };
    // Each case appends its bad entry behind the good one. With the prefab that has no key, the
    // sprites and the good prefab are already in, the throw follows, and materials, textures and
    // floats are not reached: "sprite prefab" is left.
    const Case cases[] = {
        {"duplicate sprite",
         [](VX::AssetManager& r) {
             // The value differs from the first entry's, so it is the key alone that makes a
             // duplicate.
             r.spriteData.push_back({std::string("A"), "other"});
         },
         "sprite"},
        {"prefab without key", [](VX::AssetManager& r) { r.prefabData.push_back({}); },
         "sprite prefab"},
        {"duplicate material",
         [](VX::AssetManager& r) { r.materialData.push_back(r.materialData.front()); },
         "sprite prefab material"},
        {"texture without key", [](VX::AssetManager& r) { r.textureData.push_back({}); },
         "sprite prefab material texture"},
        {"duplicate float", [](VX::AssetManager& r) { r.floatData.push_back(Entry("A", 2)); },
         "sprite prefab material texture float"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case needs a fresh registry: keys left by the case before would already refuse the
        // first sprite.
        VX::AssetManager spoilt;
        FillAll(spoilt, "A");
        test.spoil(spoilt);
        EXPECT_THROW(spoilt.Initialize(), std::invalid_argument);
        EXPECT_EQ(Holding(spoilt, "A"), test.holding);
    }
}

TEST_F(AssetManagerTest, DuplicateFloatKeysFailAtTheSecond) {
    registry.floatData = {Entry("A", 1), Entry("A", 2), Entry("B", 3)};
    // The first A is in with 1 when the second is refused. The value 2 does not replace it, and B,
    // which comes later, is not reached.
    EXPECT_THROW(registry.Initialize(), std::invalid_argument);
    EXPECT_EQ(registry.GetFloat("A"), 1.0f);
    EXPECT_EQ(registry.GetFloat("B"), 0.0f);
}

TEST_F(AssetManagerTest, ASecondInitializeMeetsTheKeysOfTheFirst) {
    registry.spriteData = {{std::string("Dollar"), "dollar"}};
    registry.floatData = {Entry("C", 1)};
    registry.Initialize();
    registry.floatData.push_back(Entry("D", 1));
    // Initialize does not clear the maps, so the second run already fails at the sprite Dollar.
    // The floats come later in the order, and D is therefore not copied although its own key is
    // new.
    EXPECT_THROW(registry.Initialize(), std::invalid_argument);
    EXPECT_EQ(registry.GetFloat("D"), 0.0f);
}

}  // namespace
