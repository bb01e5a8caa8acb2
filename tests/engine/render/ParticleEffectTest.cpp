// A play lasts its duration of game time; an effect told to can put itself away
// when the play ends. While it plays it draws a ring that spreads and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/ParticleEffect.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/render/WorldFixture.h"

namespace {

// The parameter is the value for deactivateWhenDone, so each test runs once with the object
// staying active and once with it put away.
class ParticleEffectTest : public ::testing::TestWithParam<bool> {
  protected:
    ParticleEffectTest() {
        // The scene has to be registered and loaded first, since the object is added to the active
        // scene through a pointer.
        engine.Scenes().Register("World", "World", [](engine::Scene&) {});
        engine.Scenes().LoadScene("World");
        effect = &engine.Scenes()
                      .GetActiveScene()
                      ->AddRoot(std::make_unique<engine::SceneObject>("Puff"))
                      .AddComponent<engine::ParticleEffect>();
        // Half a second is 30 of the frames that Frames steps.
        effect->duration = 0.5f;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60.0);
        }
    }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    // Does not own the component, which belongs to the object added to the scene; it is usable as
    // long as that object lives.
    engine::ParticleEffect* effect = nullptr;
};

TEST_P(ParticleEffectTest, APlayEndsAfterItsDurationAndMayPutTheObjectAway) {
    effect->deactivateWhenDone = GetParam();
    effect->Play();
    // 29 frames are 0.483 seconds, just short of the end. The two that follow make 0.517, so no
    // check falls on frame 30, where rounding could decide.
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
    // Two seconds of steps, four times the duration, but at a time scale of 0 they add no game
    // time.
    Frames(120);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(effect->GetObject().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(PutAway, ParticleEffectTest, ::testing::Bool());

class PuffDrawingTest : public engine::test::WorldFixture {
  protected:
    struct Look {
        float width;
        float alpha;
    };

    /// The ring's width on the screen and its most opaque vertex, after `frames` more frames.
    Look DrawAfter(engine::ParticleEffect& puff, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0 / 60.0);
        }
        // Drops what earlier calls recorded, or their vertices would count in the width and
        // opacity.
        painter.Clear({});
        puff.Draw(painter, View());
        Look look{0.0f, 0.0f};
        // Nothing drawn gives a width and alpha of 0, and front() below must not be called on an
        // empty list.
        if (painter.vertices.empty()) {
            return look;
        }
        // Starts at a real vertex: starting at 0 would stretch the width to the screen's edge.
        float left = painter.vertices.front().position.x;
        float right = left;
        for (const engine::PaintVertex& vertex : painter.vertices) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            look.alpha = std::max(look.alpha, vertex.color.a);
        }
        look.width = right - left;
        return look;
    }
};

TEST_F(PuffDrawingTest, ItsRingSpreadsAndFadesOnlyWhilePlaying) {
    auto& puff = AddObject("Puff", {0.0f, 1.0f, 0.0f}).AddComponent<engine::ParticleEffect>();
    puff.duration = 0.5f;
    EXPECT_EQ(DrawAfter(puff, 1).width, 0.0f);

    puff.Play();
    // Six frames are 0.1 seconds into the play and the 18 after them make 0.4, so both looks fall
    // within the 0.5 it lasts.
    const Look early = DrawAfter(puff, 6);
    // FillTriangles takes three vertices a triangle, so a remainder would mean an incomplete one.
    EXPECT_EQ(painter.vertices.size() % 3, 0u);
    const Look late = DrawAfter(puff, 18);
    EXPECT_GT(early.width, 0.0f);
    EXPECT_GT(late.width, early.width);
    EXPECT_LT(late.alpha, early.alpha);

    // 36 frames since Play are 0.6 seconds, past the end, so nothing is drawn any more.
    EXPECT_EQ(DrawAfter(puff, 12).width, 0.0f);
}

}  // namespace
