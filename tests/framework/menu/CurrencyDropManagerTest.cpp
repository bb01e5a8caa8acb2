// The money effects on the test data: the rising label, the flying icon and the
// jumping pickup, and when each one credits its amount.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventManager.h"
#include "framework/menu/CurrencyDropElementController.h"
#include "framework/menu/CurrencyDropText.h"
#include "framework/menu/MenuFixture.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/pool/PoolingManager.h"

namespace {

using VX::Managers::CurrencyDropElement;
using VX::Managers::CurrencyDropElementController;
using VX::Managers::CurrencyDropText;
using VX::Managers::MainManager;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::SimpleCallback;
using VX::Managers::Pool::PoolID;

/// Frames of an eighth of a second: the fade's second is exactly eight of them.
constexpr double eighth = 0.125;

// The tests start an effect through Drops(), step time in eighths and look at three things: the
// objects now active, the copies lent by the pools and the balance. The effects wait or move over
// several frames, so the tests check on which frame each change happens as well as its result.
class CurrencyDropManagerTest : public menu_test::MenuFixture {
  protected:
    void SetUp() override { BootToLevel(); }

    // An eighth is exact in binary, so eight steps add up to exactly 1 with no rounding. This lets
    // the tests tell the seventh frame from the eighth.
    void Eighths(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(eighth);
        }
    }

    /// The objects of a pool's template that are out and active now, in hierarchy order.
    template <class T>
    std::vector<T*> Active() {
        return engine.FindAll<T>(false);
    }
    // The EXPECT reports a wrong count, and at(0) then throws if there is no label, so no invalid
    // reference is returned.
    CurrencyDropText& OnlyLabel() {
        const auto labels = Active<CurrencyDropText>();
        EXPECT_EQ(labels.size(), 1u);
        return *labels.at(0);
    }
    static float Alpha(CurrencyDropText& label) { return label.TargetText().Alpha(); }

    // Dereferences the main camera without a check, so call it only while that camera is active.
    static engine::Camera& MainCamera(engine::Engine& engine) {
        return *engine::Camera::Main(engine);
    }
    VX::Managers::Pool::PoolingManager& Pools() {
        return MainManager::Instance(engine).PoolingManager();
    }

    /// Calls `listener` on every CurrencyEarned, after the currency manager has counted it.
    template <class Listener>
    void OnEarned(Listener& listener) {
        // The callback is built from the listener's address, so the listener must live as long as
        // the event can still be raised.
        MainManager::Instance(engine).EventManager().Register(
            EventTypes::CurrencyEarned, SimpleCallback(&listener, &Listener::OnEvent), false);
    }

    // Its height of 1 is above the floor at 0, so a pickup that lands has visibly come down.
    const glm::vec3 floorPoint{0.5f, 1.0f, -0.5f};
};

// Inside the fixtures the name Shown finds the menu fixture's method first, as in the check of the
// displayed balance. This struct is used by name only outside them.
struct Shown {
    float amount;
    const char* text;
};

class LabelTextTest : public CurrencyDropManagerTest,
                      public ::testing::WithParamInterface<Shown> {};

TEST_P(LabelTextTest, TheLabelReadsPlusSignAndAmountWithOneDecimal) {
    Drops().CurrencyText(floorPoint, GetParam().amount, 0, 1.0f);
    EXPECT_EQ(OnlyLabel().TargetText().GetText(), GetParam().text);
}

// The amounts cover a value with one decimal, a whole number that still gets ".0", and 0.04, which
// rounds down to "0.0" and is still shown.
INSTANTIATE_TEST_SUITE_P(Amounts, LabelTextTest,
                         ::testing::Values(Shown{12.5f, "+$12.5"}, Shown{3.0f, "+$3.0"},
                                           Shown{0.04f, "+$0.0"}));

// Follows one label for its whole second: at the screen point and opaque at first, higher and
// partly faded after four eighths, and 100 units up and inactive after eight.
TEST_F(CurrencyDropManagerTest, TheLabelStartsAtTheScreenPointAndRisesOverTheDisplay) {
    const glm::vec3 screen = MainCamera(engine).WorldToScreenPoint(floorPoint);
    Drops().CurrencyText(floorPoint, 2.0f, 0, 1.0f);
    CurrencyDropText& label = OnlyLabel();
    engine::SceneObject& object = label.GetObject();
    EXPECT_EQ(object.GetParent(), &Display().GetObject());
    EXPECT_NEAR(object.GetTransform().Position().x, screen.x, 1e-3f);
    EXPECT_NEAR(object.GetTransform().Position().y, screen.y, 1e-3f);
    EXPECT_EQ(Alpha(label), 1.0f);

    Eighths(4);
    EXPECT_GT(object.GetTransform().Position().y, screen.y);
    EXPECT_GT(Alpha(label), 0.0f);
    EXPECT_LT(Alpha(label), 1.0f);

    Eighths(4);
    EXPECT_FALSE(object.IsActiveSelf()) << "back in the pool";
    EXPECT_NEAR(object.GetTransform().Position().y, screen.y + 100.0f, 1e-3f);
    EXPECT_NEAR(object.GetTransform().Position().x, screen.x, 1e-3f);
    EXPECT_EQ(Alpha(label), 1.0f) << "opaque again for its next use";
}

TEST_F(CurrencyDropManagerTest, TheAmountIsCreditedInOneStepExactlyWhenTheRiseEnds) {
    Store().SetFloat("Currency0", 0.0f);
    Drops().CurrencyText(floorPoint, 12.5f, 0, 1.0f);
    // The first seven frames must leave the balance alone, so an amount that was counted up along
    // the way would fail here.
    for (int frame = 1; frame < 8; ++frame) {
        Eighths(1);
        ASSERT_EQ(Balance(), 0.0f) << "frame " << frame;
        ASSERT_EQ(MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount, 0.0f);
    }
    Eighths(1);
    EXPECT_EQ(Balance(), 12.5f);
    EXPECT_EQ(MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount, 12.5f);
    EXPECT_EQ(Shown(), "$12.5") << "not counted: the earning is not incremental";
    // Two more seconds, in which a second credit from the same label would show.
    Eighths(16);
    EXPECT_EQ(Balance(), 12.5f) << "credited once";
}

// Notes the balance and the state of one object at the moment of each earning. This reveals the
// order of steps within a single frame, which a look after the frame cannot.
struct EarnWatch {
    explicit EarnWatch(engine::Engine& engine) : engine(engine) {}

    engine::Engine& engine;
    std::vector<float> balances;
    std::vector<bool> watchedActive;
    engine::Ref<engine::SceneObject> watched;
    void OnEvent(EventArgs*) {
        balances.push_back(MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount);
        // An empty or lost reference counts as not active.
        watchedActive.push_back(watched && watched->IsActiveSelf());
    }
};

// Both rises end in the same frame, yet each label raises its own earning: the balance reads 2 at
// the first and 5 at the second. The watched label is still active when it credits.
TEST_F(CurrencyDropManagerTest, TwoLabelsOfOneFrameBothCreditAndTheLabelGoesAfterItsCredit) {
    Drops().CurrencyText(floorPoint, 2.0f, 0, 1.0f);
    Drops().CurrencyText(floorPoint + glm::vec3(1.0f, 0.0f, 0.0f), 3.0f, 0, 1.0f);
    EarnWatch watch{engine};
    watch.watched = &Active<CurrencyDropText>().at(0)->GetObject();
    OnEarned(watch);
    Eighths(8);
    EXPECT_EQ(watch.balances, (std::vector<float>{2.0f, 5.0f}));
    EXPECT_EQ(watch.watchedActive.at(0), true) << "the label credits, then leaves";
    EXPECT_EQ(Balance(), 5.0f);
    EXPECT_TRUE(Active<CurrencyDropText>().empty());
}

TEST_F(CurrencyDropManagerTest, ALabelReusedFromThePoolStartsFullyOpaque) {
    Drops().CurrencyText(floorPoint, 1.0f, 0, 1.0f);
    CurrencyDropText& first = OnlyLabel();
    Eighths(4);
    ASSERT_LT(Alpha(first), 1.0f);
    // Deactivating the object is how a copy goes back to its pool. Here it happens halfway through
    // the fade, when the alpha is below 1.
    first.GetObject().SetActive(false);
    EXPECT_EQ(Alpha(first), 1.0f) << "given back half faded, it is opaque at once";
    // A fade that was still running would lower the alpha again during these two frames.
    Eighths(2);
    EXPECT_EQ(Alpha(first), 1.0f) << "its fade is gone";

    // The pool hands out the copy idle longest: the twentieth label is the first one again.
    const std::size_t copies = Pools().IdleCount(PoolID::CurrencyText);
    for (std::size_t i = 0; i < copies; ++i) {
        Drops().CurrencyText(floorPoint, 4.0f, 0, 1.0f);
    }
    ASSERT_TRUE(first.GetObject().IsActiveSelf());
    EXPECT_EQ(Alpha(first), 1.0f);
    EXPECT_EQ(first.TargetText().GetText(), "+$4.0");
}

// The zero counts show that the camera is needed before a copy is taken from the pool. In the
// other order, each failed call would leave a copy lent out with nothing to bring it back.
TEST_F(CurrencyDropManagerTest, WithoutAMainCameraAnEffectIsANullReferenceAndLendsNothing) {
    MainCamera(engine).GetObject().SetActive(false);
    EXPECT_THROW(Drops().CurrencyText(floorPoint, 1.0f, 0, 1.0f), VX::NullReferenceError);
    EXPECT_THROW(Drops().FlyCurrency(floorPoint, 1, 0), VX::NullReferenceError);
    EXPECT_EQ(Pools().LentCount(PoolID::CurrencyText), 0u);
    EXPECT_EQ(Pools().LentCount(PoolID::Currency), 0u);
}

TEST_F(CurrencyDropManagerTest, AFlyingIconLandsOnTheFlyTargetThenCredits) {
    const glm::vec3 screen = MainCamera(engine).WorldToScreenPoint(floorPoint);
    Drops().FlyCurrency(floorPoint, 7, 0);
    const auto icons = Active<VX::Managers::Pool::PoolElement>();
    engine::SceneObject* icon = nullptr;
    for (auto* element : icons) {
        // Other pooled objects may be active too, so the icon is picked by its pool. If several
        // matched, the last would be taken.
        icon = element->PoolId() == PoolID::Currency ? &element->GetObject() : icon;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetParent(), &Display().GetObject());
    EXPECT_EQ(icon->GetComponent<engine::Image>()->Sprite(), "dollar");
    EXPECT_NEAR(icon->GetTransform().Position().x, screen.x, 1e-3f);
    EXPECT_NEAR(icon->GetTransform().Position().y, screen.y, 1e-3f);

    EarnWatch watch{engine};
    watch.watched = icon;
    OnEarned(watch);
    Eighths(7);
    EXPECT_TRUE(watch.balances.empty());
    Eighths(1);
    EXPECT_EQ(watch.balances, (std::vector<float>{7.0f}));
    // The order is the reverse of the label's: the icon is already inactive when its amount
    // arrives.
    EXPECT_EQ(watch.watchedActive.at(0), false) << "the icon leaves, then credits";
    EXPECT_EQ(icon->GetTransform().LocalPosition(),
              Display().FlyCurrencyTargetTransform().LocalPosition());
}

// The three looks are children of one pickup and only one is active at a time. Choosing another on
// the same pickup must also switch off the previous one, since pooled copies are used again.
TEST_F(CurrencyDropManagerTest, ADiamondPickupShowsOnlyTheSecondLook) {
    Drops().CurrencyDropElement(CurrencyDropElement::Diamond, floorPoint, 1.0f, 5, 0, false, 0.5f,
                                2.0f, 0.5f);
    const auto pickups = Active<CurrencyDropElementController>();
    ASSERT_EQ(pickups.size(), 1u);
    engine::SceneObject& pickup = pickups[0]->GetObject();
    EXPECT_FALSE(pickup.Find("Dollar")->IsActiveSelf());
    EXPECT_TRUE(pickup.Find("Diamond")->IsActiveSelf());
    EXPECT_FALSE(pickup.Find("Coin")->IsActiveSelf());

    pickups[0]->SetCurrencyDropElement(CurrencyDropElement::Coin);
    EXPECT_FALSE(pickup.Find("Diamond")->IsActiveSelf());
    EXPECT_TRUE(pickup.Find("Coin")->IsActiveSelf());
}

// The two times of 0.5 are four eighths in the air and four on the floor, after which a label
// takes over for its own eight. The balance therefore changes only after sixteen eighths in all.
TEST_F(CurrencyDropManagerTest, APickupJumpsToTheFloorNearbyThenTurnsIntoALabel) {
    Drops().CurrencyDropElement(CurrencyDropElement::Dollar, floorPoint, 1.0f, 5, 0, false, 0.5f,
                                2.0f, 0.5f);
    engine::SceneObject& pickup = Active<CurrencyDropElementController>().at(0)->GetObject();
    EXPECT_EQ(pickup.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(pickup.GetTransform().Position(), floorPoint);

    // One eighth is 0.125 seconds, just past the tenth that the growth takes, so the scale is
    // already exactly 1.
    Eighths(1);
    EXPECT_EQ(pickup.GetTransform().LocalScale(), glm::vec3(1.0f)) << "grown in a tenth";
    EXPECT_GT(pickup.GetTransform().Position().y, 0.0f);
    Eighths(3);
    // Kept for later, because the label must start at the screen point of this landing place. The
    // place itself is checked only against a distance of 1.5 on each axis.
    const glm::vec3 landed = pickup.GetTransform().Position();
    EXPECT_EQ(landed.y, 0.0f);
    EXPECT_LE(std::abs(landed.x - floorPoint.x), 1.5f);
    EXPECT_LE(std::abs(landed.z - floorPoint.z), 1.5f);
    EXPECT_TRUE(Active<CurrencyDropText>().empty());

    Eighths(4);
    EXPECT_FALSE(pickup.IsActiveSelf()) << "handed over after its delay";
    const glm::vec3 screen = MainCamera(engine).WorldToScreenPoint(landed);
    CurrencyDropText& label = OnlyLabel();
    EXPECT_EQ(label.TargetText().GetText(), "+$5.0");
    EXPECT_NEAR(label.GetTransform().Position().x, screen.x, 1e-3f);
    // Turning into a label credits nothing yet; the amount waits until the label has finished its
    // rise.
    EXPECT_EQ(Balance(), 0.0f);
    Eighths(8);
    EXPECT_EQ(Balance(), 5.0f);
}

// The flag set to true picks the icon in place of the label. A quarter second of jump and a
// quarter of waiting make four eighths, and the flight takes eight more before the 3 is credited
// and the icon is back in its pool.
TEST_F(CurrencyDropManagerTest, APickupCanEndInAFlyingIcon) {
    Drops().CurrencyDropElement(CurrencyDropElement::Coin, floorPoint, 1.0f, 3, 0, true, 0.25f,
                                1.0f, 0.25f);
    Eighths(4);
    EXPECT_TRUE(Active<CurrencyDropElementController>().empty());
    EXPECT_TRUE(Active<CurrencyDropText>().empty());
    EXPECT_EQ(Pools().LentCount(PoolID::Currency), 1u);
    Eighths(8);
    EXPECT_EQ(Balance(), 3.0f);
    EXPECT_EQ(Pools().LentCount(PoolID::Currency), 0u);
}

struct Interruption {
    const char* name;
    /// Eighths of a second after the start at which the pickup is taken back.
    int after;
};

class PickupTakenBackTest : public CurrencyDropManagerTest,
                            public ::testing::WithParamInterface<Interruption> {};

// The pickup is taken back at 2 eighths, during the jump that ends at 4, or at 5, during the wait
// that ends at 8. Neither the landing nor the delay may then carry on and make a label.
TEST_P(PickupTakenBackTest, APickupTakenBackBeforeItsDelayEndsNeverCredits) {
    Drops().CurrencyDropElement(CurrencyDropElement::Dollar, floorPoint, 1.0f, 5, 0, false, 0.5f,
                                2.0f, 0.5f);
    engine::SceneObject& pickup = Active<CurrencyDropElementController>().at(0)->GetObject();
    Eighths(GetParam().after);
    pickup.SetActive(false);
    // Five seconds, well beyond the second the pickup had at most and the second a label would
    // need, so a late credit would have arrived by now.
    Eighths(40);
    EXPECT_TRUE(Active<CurrencyDropText>().empty());
    EXPECT_EQ(Balance(), 0.0f);
    EXPECT_FALSE(pickup.IsActiveSelf());
}

// The last argument puts the case's name in the test name in place of its index. Test names allow
// only letters, digits and underscores, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(Moments, PickupTakenBackTest,
                         ::testing::Values(Interruption{"InTheAir", 2},
                                           Interruption{"WaitingOnTheFloor", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
