// Dancers enter in step with the oldest one, follow dance changes and the boost,
// and keep the best dance bonus they have danced.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "game/dance/DanceData.h"
#include "game/dance/DanceEvents.h"
#include "tests/game/FloorFixture.h"

namespace {

using Game::Dances;
using VX::Managers::Events::EventTypes;

// The tests raise the events behind a purchase, a dance change and the boost, then read the
// dancers, the music source and the store straight away. Most run no frame between an event and
// its checks, so handlers have to finish their work inside the call.
class DancerControllerTest : public FloorFixture {
  protected:
    void ChangeDance(Dances dance) {
        // The arguments live only until this method returns, so a listener must not keep a pointer
        // to them.
        Game::DanceArgs args(dance);
        Game::EventRunner::ChangeDance(engine, args);
    }
};

TEST_F(DancerControllerTest, ABoughtDancerJoinsAtTheOldestDancersMoment) {
    StartClub();
    ChangeDance(Dances::Dance1);
    Game::Dancer& first = *Floor().Dancers()[0];
    // Dance1 at 100 beats a minute: two beats last 1.2 s, so 0.5 s is 0.42 of the cycle.
    Seconds(0.5);
    // Taken just before the purchase with no frame in between, so both dancers must show this same
    // value afterwards.
    const float moment = first.NormalizedTime();
    ASSERT_NEAR(moment, 0.5f / 1.2f, 1e-4f);
    // Counted beforehand because puffs may already be lent; only the difference belongs to the
    // purchase.
    const std::size_t puffs = Pools().LentCount(VX::Managers::Pool::PoolID::Puff);

    Raise(EventTypes::OnGirlUpgraded);

    ASSERT_EQ(PointsInOrder(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Store().GetInt("DancerPoint1"), 1);
    for (const auto& dancer : Floor().Dancers()) {
        EXPECT_FLOAT_EQ(dancer->NormalizedTime(), moment);
        EXPECT_EQ(dancer->Animation().CurrentState(), "Dance1");
    }
    EXPECT_EQ(Pools().LentCount(VX::Managers::Pool::PoolID::Puff), puffs + 1);
}

TEST_F(DancerControllerTest, BuyingOnAFullAreaChangesNothing) {
    // All six points of the first area are taken, so the purchase finds no empty one.
    StorePoints({{0, 1}, {1, 2}, {2, 1}, {3, 2}, {4, 1}, {5, 2}});
    StartClub();
    const std::size_t puffs = Pools().LentCount(VX::Managers::Pool::PoolID::Puff);

    Raise(EventTypes::OnGirlUpgraded);

    EXPECT_EQ(Floor().Dancers().size(), 6U);
    EXPECT_EQ(Pools().LentCount(VX::Managers::Pool::PoolID::Puff), puffs);
}

TEST_F(DancerControllerTest, ADanceChosenBeforeTheStartWaitsForIt) {
    BootToFloor();
    // The choice is remembered in activeDance, but the dancers stay in Idle and the music stays
    // silent until the tap starts the club.
    ChangeDance(Dances::Dance3);

    EXPECT_EQ(Floor().activeDance, Dances::Dance3);
    EXPECT_EQ(Floor().Dancers()[0]->Animation().CurrentState(), "Idle");
    EXPECT_FALSE(Floor().MusicSource().IsPlaying());

    Tap();

    EXPECT_EQ(Floor().Dancers()[0]->Animation().CurrentState(), "Dance3");
    // The dance starts from its beginning and does not take over the moment Idle had reached.
    EXPECT_LT(Floor().Dancers()[0]->NormalizedTime(), 0.05f);
    EXPECT_EQ(Floor().MusicSource().clip,
              Floor().DanceData().GetDanceData(Dances::Dance3)->DanceMusic);
    // A dance without a music clip is allowed; only one that has a clip must be playing.
    EXPECT_TRUE(Floor().MusicSource().clip == nullptr || Floor().MusicSource().IsPlaying());
}

TEST_F(DancerControllerTest, TheBestDanceBonusStaysWithTheDancer) {
    StartClub();
    // The better dance comes first, so the first dancer has danced both, while the one bought
    // afterwards knows only Dance2.
    ChangeDance(Dances::Dance3);
    ChangeDance(Dances::Dance2);
    Raise(EventTypes::OnGirlUpgraded);

    // Dance3 gives 20 percent, Dance2 10: the first dancer keeps 0.2, a new one has 0.1.
    EXPECT_FLOAT_EQ(Floor().Dancers()[0]->ActiveDanceIncome(), 0.2f);
    EXPECT_FLOAT_EQ(Floor().Dancers()[1]->ActiveDanceIncome(), 0.1f);
}

TEST_F(DancerControllerTest, TheBoostSpeedsDancersAndMusicButNotANewcomersEarning) {
    StartClub();
    ChangeDance(Dances::Dance4);
    Raise(EventTypes::OnDoubleTapStart);

    // Bought during the boost, this dancer takes on the faster speed, but its earning multiplier
    // stays at 1 while the first dancer's is 2.
    Raise(EventTypes::OnGirlUpgraded);

    const float boost = Floor().DanceData().GetDanceData(Dances::Dance4)->DanceSpeedMultiplier;
    EXPECT_FLOAT_EQ(Floor().MusicSource().pitch, boost);
    for (const auto& dancer : Floor().Dancers()) {
        EXPECT_FLOAT_EQ(dancer->Animation().GetFloat("Speed"), boost);
    }
    EXPECT_FLOAT_EQ(Floor().Dancers()[0]->MultiplierValue(), 2.0f);
    EXPECT_FLOAT_EQ(Floor().Dancers()[1]->MultiplierValue(), 1.0f);

    // A change during the boost plays the new dance at the old dance's boost speed.
    ChangeDance(Dances::Dance7);
    // boost still holds Dance4's multiplier, although Dance7 is now the active dance.
    EXPECT_FLOAT_EQ(Floor().Dancers()[1]->Animation().GetFloat("Speed"), boost);

    Raise(EventTypes::OnDoubleTapEnd);
    EXPECT_FLOAT_EQ(Floor().MusicSource().pitch, 1.0f);
    EXPECT_FLOAT_EQ(Floor().Dancers()[0]->Animation().GetFloat("Speed"), 1.0f);
    EXPECT_FLOAT_EQ(Floor().Dancers()[0]->MultiplierValue(), 1.0f);
}

TEST_F(DancerControllerTest, DeletingADancerRecordsItsOwnMoment) {
    StorePoints({{0, 1}, {1, 1}});
    StartClub();
    ChangeDance(Dances::Dance1);
    Game::Dancer& second = *Floor().Dancers()[1];
    // Puts the second dancer at a moment of its own, so the recorded 0.7 cannot have come from the
    // first.
    second.PlayAnimationAtTime(*Floor().GetActiveDanceData(), 0.7f, 1);

    Floor().DeleteDancer(second);

    EXPECT_FLOAT_EQ(Floor().LastAnimationDuration(), 0.7f);
    EXPECT_EQ(PointsInOrder(), std::vector<int>{0});
    // A deleted dancer is switched off but its object remains, which is why second can still be
    // read here.
    EXPECT_FALSE(second.GetObject().IsActiveSelf());
    // The freed point is stored as 0, which a later load takes as empty on every point except 0.
    EXPECT_EQ(Store().GetInt("DancerPoint1"), 0);
    EXPECT_EQ(ActiveArea().GetEmptyDancerPoint()->PointID, 1);
}

}  // namespace
