// A play lasts its duration of game time; an effect told to can put itself away
// when the play ends.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/ParticleEffect.h"

namespace {

class ParticleEffectTest : public ::testing::TestWithParam<bool> {
  protected:
    ParticleEffectTest() {
        engine.Scenes().Register("World", "World", [](engine::Scene&) {});
        engine.Scenes().LoadScene("World");
        effect = &engine.Scenes()
                      .GetActiveScene()
                      ->AddRoot(std::make_unique<engine::SceneObject>("Puff"))
                      .AddComponent<engine::ParticleEffect>();
        effect->duration = 0.5f;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60.0);
        }
    }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::ParticleEffect* effect = nullptr;
};

TEST_P(ParticleEffectTest, APlayEndsAfterItsDurationAndMayPutTheObjectAway) {
    effect->deactivateWhenDone = GetParam();
    effect->Play();
    Frames(29);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(effect->GetObject().IsActiveSelf());

    Frames(2);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->GetObject().IsActiveSelf(), !GetParam());
}

TEST_P(ParticleEffectTest, APausedGameHoldsThePlay) {
    effect->deactivateWhenDone = GetParam();
    effect->Play();
    engine.GetClock().SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(effect->GetObject().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(PutAway, ParticleEffectTest, ::testing::Bool());

}  // namespace
