// The component and data-asset singleton lookups.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/AssetSingleton.h"
#include "framework/core/MonoSingleton.h"

namespace {

// Two empty types exercise the two lookups. The component lookup returns a reference and creates
// an object with the component when it finds none. The asset lookup returns a pointer, which is
// null unless exactly one asset of the type is loaded at the first successful access. The fixture
// loads one empty scene beforehand, so that a created component has a place to live and the tests
// can count the roots.
class Jukebox : public VX::MonoSingleton<Jukebox> {};
class Tuning : public VX::AssetSingleton<Tuning> {};

class SingletonTest : public ::testing::Test {
  protected:
    SingletonTest() {
        engine.Scenes().Register("Main", "Main", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Main");
    }
    engine::Scene& Main() { return *engine.Scenes().GetActiveScene(); }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::LogCapture log;
};

TEST_F(SingletonTest, MissingInstanceIsCreatedOnceOnANamedObject) {
    Jukebox& first = Jukebox::Instance(engine);
    Jukebox& second = Jukebox::Instance(engine);
    EXPECT_EQ(&first, &second);
    // A single root shows that the second access created nothing.
    ASSERT_EQ(Main().RootCount(), 1u);
    EXPECT_EQ(Main().GetRoot(0).GetName(), engine::TypeName<Jukebox>() + " (Singleton)");
    EXPECT_TRUE(first.IsActiveAndEnabled());
}

TEST_F(SingletonTest, AfterADestroyTheNextAccessFindsAnotherActiveInstance) {
    auto a = std::make_unique<engine::SceneObject>("A");
    Jukebox& inA = a->AddComponent<Jukebox>();
    auto b = std::make_unique<engine::SceneObject>("B");
    Jukebox& inB = b->AddComponent<Jukebox>();
    Main().AddRoot(std::move(a));
    Main().AddRoot(std::move(b));

    EXPECT_EQ(&Jukebox::Instance(engine), &inA);
    // The lookup has already returned this instance once, so the next access must not hand out the
    // destroyed one.
    engine.DestroyNow(inA.GetObject());
    EXPECT_EQ(&Jukebox::Instance(engine), &inB);
    // One root is left, so the lookup found B and did not create a third object.
    EXPECT_EQ(Main().RootCount(), 1u);
}

TEST_F(SingletonTest, AssetInstanceNeedsExactlyOneLoadedAsset) {
    EXPECT_EQ(Tuning::Instance(engine), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "No Instance Found Of:" + engine::TypeName<Tuning>()));

    // The failed lookup above is not remembered: once an asset is there, the next access finds it.
    auto& one = engine.Assets().Add(std::make_unique<Tuning>());
    EXPECT_EQ(Tuning::Instance(engine), &one);

    auto second = std::make_unique<Tuning>();
    second->SetName("Second");
    engine.Assets().Add(std::move(second));
    // Once cached, the instance stays for the run.
    EXPECT_EQ(Tuning::Instance(engine), &one);
}

TEST_F(SingletonTest, TwoLoadedAssetsWarnOnEveryAccessAndGiveNone) {
    for (const char* name : {"A", "B"}) {
        auto asset = std::make_unique<Tuning>();
        asset->SetName(name);
        engine.Assets().Add(std::move(asset));
    }
    EXPECT_EQ(Tuning::Instance(engine), nullptr);
    EXPECT_EQ(Tuning::Instance(engine), nullptr);
    // An ambiguous result is not cached, so each of the two accesses searches again and warns
    // again. The number in brackets in the text is the count found.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There are more than 1(2) instances of "));
}

}  // namespace
