// What reaches an engine without a global: components through their scene, assets
// through their store or their binding, and the types the engine registers itself.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"

namespace {

// Checks that components and assets find their engine through what holds them and not through a
// process-wide current one. The cases make two engines side by side, or leave an object in none,
// and compare the addresses that GetEngine() and GetServices() lead to. Something tied to no
// engine makes those calls throw std::logic_error. The last case checks by name which types the
// engine adds to a new registry.
class Probe : public engine::Component {};
class Note : public engine::Asset {};

// Loads an empty scene and puts one probe in it. The scene owns the object, so the returned
// reference holds only as long as that scene does.
Probe& PlaceProbe(engine::Engine& engine) {
    engine.Scenes().Register("Probe", "Probe", [](engine::Scene&) {});
    engine::Scene& scene = engine.Scenes().LoadScene("Probe");
    return scene.AddRoot(std::make_unique<engine::SceneObject>("Probe")).AddComponent<Probe>();
}

TEST(ServicesTest, AComponentReachesTheEngineOfItsOwnSceneWhicheverWasMadeLast) {
    engine::Engine first(std::make_unique<engine::MemoryPreferenceStore>());
    Probe& early = PlaceProbe(first);
    engine::Engine second(std::make_unique<engine::MemoryPreferenceStore>());
    Probe& late = PlaceProbe(second);

    // Compared after the second engine exists, so a shared "latest engine" would show up here as a
    // wrong address.
    EXPECT_EQ(&early.GetEngine(), &first);
    EXPECT_EQ(&early.GetServices(), &first.Services());
    EXPECT_EQ(&early.GetServices().clock, &first.GetClock());
    EXPECT_EQ(&early.GetServices().preferences, &first.Preferences());
    EXPECT_EQ(&late.GetEngine(), &second);
    EXPECT_EQ(&late.GetServices().routines, &second.Routines());
    EXPECT_EQ(late.GetServices().serial, second.Serial());
    EXPECT_NE(first.Serial(), second.Serial());
}

TEST(ServicesTest, AComponentOfAnObjectInNoSceneHasNoEngine) {
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    engine::SceneObject detached("Detached");
    Probe& probe = detached.AddComponent<Probe>();
    // The component's way to an engine runs through its object's scene, and this object has none.
    EXPECT_THROW(probe.GetServices(), std::logic_error);
    EXPECT_THROW(probe.GetEngine(), std::logic_error);
}

TEST(ServicesTest, AnAssetBelongsToTheEngineOfItsStoreOrToTheOneItIsBoundTo) {
    engine::Engine first(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Engine second(std::make_unique<engine::MemoryPreferenceStore>());
    auto made = std::make_unique<Note>();
    made->SetName("Kept");
    // The store takes ownership and hands back a reference; being in the store is what gives the
    // asset its engine.
    Note& kept = first.Assets().Add(std::move(made));
    EXPECT_EQ(&kept.GetEngine(), &first);
    EXPECT_EQ(&kept.GetServices().assets, &first.Assets());

    Note loose;
    loose.SetName("Loose");
    EXPECT_THROW(loose.GetServices(), std::logic_error);
    // An asset outside any store has no engine until it is bound to one.
    loose.BindTo(second);
    EXPECT_EQ(&loose.GetEngine(), &second);

    engine::AssetStore storeOfNoEngine;
    // Being in a store is not enough: this one belongs to no engine, so the asset has none to
    // reach.
    auto orphan = std::make_unique<Note>();
    orphan->SetName("Orphan");
    EXPECT_THROW(storeOfNoEngine.Add(std::move(orphan)).GetServices(), std::logic_error);
}

TEST(EngineTypesTest, TheEngineRegistersItsOwnComponentsAndAssets) {
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    for (const char* component : {"Canvas", "RectTransform", "Text", "Button", "AudioSource",
                                  "ParticleEffect", "ShapeRenderer", "FloorTiles",
                                  "AnimationPlayer", "Camera", "Viewpoint", "ViewpointFollower"}) {
        EXPECT_NE(registry.FindComponent(component), nullptr) << component;
    }
    for (const char* asset : {"AudioMixer", "SynthClip", "Material", "Texture", "SpriteSheet"}) {
        EXPECT_NE(registry.FindAsset(asset), nullptr) << asset;
    }
    EXPECT_EQ(registry.FindComponent("MainManager"), nullptr) << "the framework registers its own";
}

}  // namespace
