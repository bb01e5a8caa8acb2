// Particle requests: the puff is placed, scaled, optionally moved beside a
// reference, and plays for its duration of game time.
#include <gtest/gtest.h>

#include "engine/render/ParticleEffect.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventRunner.h"
#include "framework/pool/PoolFixture.h"

namespace {

using VX::Managers::Pool::PoolID;

// Lends particle copies through GetParticleById and checks where they land, how large they are and
// how long they play. A request names either a transform or a position, with an optional scale and
// an optional reference. The tests then advance the engine frame by frame through Steps, so the
// effect's life is measured in game time and can be stopped by the clock's time scale.
class GetParticleTest : public PoolFixture {
  protected:
    // Dereferences the lookup unchecked, so it is meant for copies that carry an effect; the
    // Dancer1 request below throws before it would be needed.
    static engine::ParticleEffect& EffectOf(engine::SceneObject& copy) {
        return *copy.GetComponent<engine::ParticleEffect>();
    }
};

TEST_F(GetParticleTest, APuffPlaysForItsDurationOfGameTime) {
    Boot();
    engine::SceneObject& reference = LevelRoot();
    reference.GetTransform().SetPosition(glm::vec3{2.0f, 0.0f, 1.0f});
    engine::SceneObject* puff = Pools().GetParticleById(PoolID::Puff, reference.GetTransform());
    ASSERT_NE(puff, nullptr);
    engine::ParticleEffect& effect = EffectOf(*puff);
    EXPECT_EQ(puff->GetTransform().Position(), (glm::vec3{2.0f, 0.0f, 1.0f}));
    EXPECT_EQ(puff->GetTransform().LocalScale(), glm::vec3{1.0f});
    EXPECT_EQ(effect.PlayCount(), 1);
    EXPECT_TRUE(effect.IsPlaying());

    // The data's puff lasts half a second: 29 frames of 1/60 s are within it, 31 are past it.
    Steps(29);
    EXPECT_TRUE(effect.IsPlaying());
    // At a time scale of zero the ten frames add nothing to the 29 already played. The next two
    // bring the total to 31, about 0.517 s, and the puff ends.
    engine.GetClock().SetTimeScale(0.0f);
    Steps(10);
    EXPECT_TRUE(effect.IsPlaying());
    engine.GetClock().SetTimeScale(1.0f);
    Steps(2);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(GetParticleTest, PlayingAgainRestartsAndDeactivationStops) {
    Boot();
    engine::SceneObject* puff =
        Pools().GetParticleById(PoolID::Puff, LevelRoot().GetTransform(), glm::vec3{3.0f});
    engine::ParticleEffect& effect = EffectOf(*puff);
    EXPECT_EQ(puff->GetTransform().LocalScale(), glm::vec3{3.0f});
    Steps(20);
    // Twenty frames before and twenty after make 0.667 s, more than the puff lasts, so it can
    // still be playing only because Play began its time again.
    effect.Play();
    Steps(20);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.PlayCount(), 2);
    puff->SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(GetParticleTest, AParentReferenceMovesThePuffBesideItUntilTheLevelEnds) {
    Boot();
    engine::SceneObject& point =
        LevelRoot().AddChild(std::make_unique<engine::SceneObject>("Point"));
    point.GetTransform().SetLocalPosition(glm::vec3{0.0f, 1.0f, 4.0f});
    // The reference overrides the requested position: the puff becomes a sibling of the point and
    // takes its local position, (0, 1, 4) instead of nines.
    engine::SceneObject* puff = Pools().GetParticleById(PoolID::Puff, glm::vec3{9.0f},
                                                        glm::vec3{0.5f}, &point.GetTransform());
    EXPECT_EQ(puff->GetParent(), &LevelRoot());
    EXPECT_EQ(puff->GetTransform().LocalPosition(), (glm::vec3{0.0f, 1.0f, 4.0f}));
    EXPECT_EQ(puff->GetTransform().LocalScale(), glm::vec3{0.5f});
    EXPECT_TRUE(EffectOf(*puff).IsPlaying());

    VX::Managers::Events::EventRunner::LevelFinish(engine);
    EXPECT_EQ(puff->GetParent(), &Holder());
    EXPECT_FALSE(puff->IsActiveSelf());
    EXPECT_EQ(Pools().IdleCount(PoolID::Puff), 6u);
}

// The copy has already left its queue when the missing effect is noticed, and the throw does not
// put it back, hence one lent Dancer1.
TEST_F(GetParticleTest, ACopyWithoutAnEffectFailsAfterItIsLent) {
    Boot();
    EXPECT_THROW(Pools().GetParticleById(PoolID::Dancer1, LevelRoot().GetTransform()),
                 VX::NullReferenceError);
    EXPECT_EQ(Pools().LentCount(PoolID::Dancer1), 1u);
}

}  // namespace
