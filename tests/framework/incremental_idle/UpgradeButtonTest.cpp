// The upgrade buttons on the booted hub: when each kind can be pressed and what it
// shows, the sale with its event and punch, refusals, and one listing per event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "framework/core/NullReferenceError.h"
#include "framework/incremental_idle/UpgradeFixture.h"

namespace upgrade_test {
namespace {

class UpgradeButtonTest : public UpgradeFixture {
  protected:
    void SetUp() override { BootToFloor(); }

    /// Counts the raises of `event` from now on.
    Counter& Count(EventTypes event) {
        Counter& counter = counters.emplace_back();
        MainManager::Instance(engine).EventManager().Register(
            event, SimpleCallback(&counter, &Counter::OnEvent), false);
        return counter;
    }

    // A deque because growing it at the end leaves references to earlier counters valid. The bus
    // is given the address of a counter and tests keep the returned reference, so a vector that
    // reallocated would leave both dangling.
    std::deque<Counter> counters;
};

// For the income line the money goes 0, 49, 50, 49: closed, closed, open, closed. Nothing calls
// the button between these steps, so each change must have arrived through the currency events.
TEST_F(UpgradeButtonTest, APlainLineIsPressableFromMoneyExactlyEqualToThePrice) {
    for (const auto& [asset, event, price] :
         {std::tuple{"IncomeUpgrade", EventTypes::OnIncomeUpgraded, 50.0f},
          std::tuple{"AreaUpgrade", EventTypes::OnAreaUpgraded, 1000.0f}}) {
        SCOPED_TRACE(asset);
        // Empties the purse. The first pass ends with 49 left, which on top of the 999 earned in
        // the second would reach 1048 and open the area button too early.
        ASSERT_TRUE(EventRunner::SpendCurrency(engine, 0, Money(), false));
        UpgradeButton& button = Button(asset, event);
        EXPECT_FALSE(Pressable(button));
        EXPECT_EQ(Alpha(button), 0.5f);
        EXPECT_EQ(LevelShown(button), "0");
        // The cast to int matters: std::to_string on the float would give "50.000000".
        EXPECT_EQ(PriceShown(button), "$" + std::to_string(static_cast<int>(price)));

        Earn(price - 1);
        EXPECT_FALSE(Pressable(button)) << "one short";
        Earn(1);
        EXPECT_TRUE(Pressable(button)) << "earning refreshes";
        EXPECT_EQ(Alpha(button), 1.0f);
        ASSERT_TRUE(EventRunner::SpendCurrency(engine, 0, 1, false));
        EXPECT_FALSE(Pressable(button)) << "spending refreshes";
        EXPECT_EQ(Alpha(button), 0.5f);
    }
}

// The four area steps cost 1000 + 12000 + 120000 + 1200000 = 1333000, so 5000000 leaves plenty and
// the refusal at the end can only come from the level.
TEST_F(UpgradeButtonTest, AtTheTopLevelALineReadsMaxAndSellsNothingWhateverTheMoney) {
    UpgradeButton& button = Button("AreaUpgrade", EventTypes::OnAreaUpgraded);
    Earn(5000000);
    for (int step = 0; step < 4; ++step) {
        button.Upgrade();
    }
    // Fatal on failure, because the checks below mean nothing unless all four steps were sold.
    ASSERT_EQ(LevelShown(button), "4");
    EXPECT_EQ(PriceShown(button), "Max");
    EXPECT_FALSE(Pressable(button));
    EXPECT_EQ(Alpha(button), 0.5f);
    const float left = Money();
    // Registered after the four sales, so it sees just the press made at the top level.
    Counter& sales = Count(EventTypes::OnAreaUpgraded);
    button.Upgrade();
    EXPECT_EQ(Money(), left);
    EXPECT_EQ(sales.count, 0);
}

// One button kind that depends on the floor, with what it shows while the floor is closed and
// open.
struct FloorCase {
    const char* asset;
    // Raised by the button on a sale. It is not one of the events that refresh the same button.
    EventTypes event;
    /// Closes or opens the floor for this kind.
    void (*setFloor)(TestFloor&, bool open);
    // Equal to openPrice for the merge kind, where a closed floor shows only in the pressable
    // state and the alpha.
    const char* closedPrice;
    const char* openPrice;
    // Each entry gets its own closed-to-open pass, so one working listener cannot hide another
    // that is absent.
    std::vector<EventTypes> refreshers;
    /// A floor event this kind does not listen to.
    EventTypes bystander;
};

TEST_F(UpgradeButtonTest, DancerAndMergeButtonsFollowTheFloorOnTheirOwnEventsOnly) {
    const FloorCase cases[] = {
        {"BuyDancerUpgrade",
         EventTypes::OnGirlUpgraded,
         [](TestFloor& level, bool open) { level.emptyPoint = open; },
         "Max",
         "$10",
         {EventTypes::OnAreaUpgraded, EventTypes::RequestMerge},
         EventTypes::OnGirlUpgraded},
        {"MergeUpgrade",
         EventTypes::RequestMerge,
         [](TestFloor& level, bool open) { level.triple = open; },
         "$25",
         "$25",
         {EventTypes::OnGirlUpgraded},
         EventTypes::OnAreaUpgraded},
    };
    // Covers both the $10 dancer and the $25 merge, and nothing is sold here, so the floor alone
    // decides.
    Earn(100);
    for (const FloorCase& c : cases) {
        UpgradeButton& button = Button(c.asset, c.event);
        for (EventTypes refresher : c.refreshers) {
            SCOPED_TRACE(std::string(c.asset) + " on " +
                         std::string(VX::Managers::Events::EventTypesName(refresher)));
            c.setFloor(*floor, false);
            // Changing the floor's flag tells the button nothing. This explicit refresh puts it in
            // the closed state that the events below must then lift.
            button.UpdateButton();
            EXPECT_FALSE(Pressable(button)) << "closed even with the money";
            EXPECT_EQ(Alpha(button), 0.5f);
            EXPECT_EQ(LevelShown(button), "0");
            EXPECT_EQ(PriceShown(button), c.closedPrice);

            // The floor is open from here, yet the button must go on showing its old closed state
            // until an event it listens to is raised.
            c.setFloor(*floor, true);
            Raise(c.bystander);
            EXPECT_FALSE(Pressable(button)) << "not refreshed by another floor event";
            Raise(refresher);
            EXPECT_TRUE(Pressable(button));
            EXPECT_EQ(Alpha(button), 1.0f);
            EXPECT_EQ(PriceShown(button), c.openPrice);
        }
    }
}

/// A level root that does not answer the floor conditions.
class PlainRoot : public VX::VXBehaviour {
  public:
    void OnSceneLoadComplete() override {}
};

// A level that is null, or that does not answer the floor questions, counts as a closed floor and
// not as an error. The income line does not depend on the floor, so it stays on sale in both
// cases.
TEST_F(UpgradeButtonTest, WithoutALevelThatAnswersTheFloorIsClosedAndPlainLinesStayPressable) {
    PlainRoot& plain = Manager()
                           .AddRoot(std::make_unique<engine::SceneObject>("NotALevel"))
                           .AddComponent<PlainRoot>();
    const std::pair<const char*, VX::VXBehaviour*> levels[] = {{"no level", nullptr},
                                                               {"a root without answers", &plain}};
    Earn(100);
    // Made without Initialize, since the loop initializes the buttons once the level under test is
    // in place.
    UpgradeButton& dancer = MakeButton(Line("BuyDancerUpgrade"), EventTypes::OnGirlUpgraded);
    UpgradeButton& merge = MakeButton(Line("MergeUpgrade"), EventTypes::RequestMerge);
    UpgradeButton& income = MakeButton(Line("IncomeUpgrade"), EventTypes::OnIncomeUpgraded);
    for (const auto& [what, level] : levels) {
        SCOPED_TRACE(what);
        MainManager::Instance(engine).GameManager().ActiveLevel = level;
        // Evaluates every button again under the level just set; on the second pass this is a
        // repeated Initialize on the same objects.
        for (UpgradeButton* button : {&dancer, &merge, &income}) {
            button->Initialize();
        }
        EXPECT_FALSE(Pressable(dancer));
        EXPECT_EQ(PriceShown(dancer), "Max");
        EXPECT_FALSE(Pressable(merge));
        EXPECT_EQ(PriceShown(merge), "$25");
        EXPECT_TRUE(Pressable(income));

        // These presses go past the closed canvas group. 100 would pay for both, so unchanged
        // money shows that Upgrade checks the floor itself.
        dancer.Upgrade();
        merge.Upgrade();
        EXPECT_EQ(Money(), 100.0f) << "no dancer or merge is sold without a floor";
        EXPECT_EQ(LevelShown(dancer), "0");
        EXPECT_EQ(LevelShown(merge), "0");
    }
}

// 7.9 shows as 7, where rounding would give 8, and -0.5 shows as a plain 0 without a sign. The
// million checks that no exponent or digit grouping appears.
TEST_F(UpgradeButtonTest, ThePriceShowsItsWholePartCutTowardZero) {
    const std::pair<float, const char*> cases[] = {
        {7.9f, "$7"}, {0.5f, "$0"}, {12.0f, "$12"}, {1234567.0f, "$1234567"}, {-0.5f, "$0"},
    };
    // Buttons keep a pointer to their line, so the lines must not move while more are added.
    std::deque<UpgradeItemData> lines;
    for (const auto& [value, shown] : cases) {
        UpgradeItemData& line = lines.emplace_back();
        // A line built in code does not come from the asset store, so it is bound to the engine by
        // hand before Initialize reads stored values.
        line.BindTo(engine);
        // The name is the prefix of the stored keys. A different one per case ("Priced1",
        // "Priced2" and so on) keeps the lines from reading each other's level and price.
        line.name = "Priced" + std::to_string(lines.size());
        line.maxLevel = 1;
        line.startPrice = value;
        line.Initialize();
        UpgradeButton& button = MakeButton(line, EventTypes::OnIncomeUpgraded);
        button.Initialize();
        EXPECT_EQ(PriceShown(button), shown) << value;
    }
}

// Of the 60 earned, 50 is spent and 10 stays. The price then rises by 80 to 130, so the refresh
// after the sale must close the button again.
TEST_F(UpgradeButtonTest, ASaleSpendsRaisesTheButtonsEventOnceRefreshesAndPunches) {
    UpgradeButton& button = Button("IncomeUpgrade", EventTypes::OnIncomeUpgraded);
    const Counter& sales = Count(EventTypes::OnIncomeUpgraded);
    Earn(60);
    button.Upgrade();
    EXPECT_EQ(Money(), 10.0f);
    EXPECT_EQ(Store().GetInt("Incomelvl"), 1);
    EXPECT_EQ(sales.count, 1);
    EXPECT_EQ(LevelShown(button), "1");
    EXPECT_EQ(PriceShown(button), "$130");
    EXPECT_FALSE(Pressable(button)) << "the next step costs more than is left";
    EXPECT_EQ(Alpha(button), 0.5f);

    ASSERT_TRUE(button.PunchTween().IsActive());
    // A few steps into the 0.3 second punch, so the scale is caught while still swinging.
    Steps(3);
    const glm::vec3 swinging = button.GetTransform().LocalScale();
    EXPECT_NE(swinging.x, 1.0f);
    EXPECT_EQ(swinging.y, swinging.x);
    EXPECT_EQ(swinging.z, 1.0f) << "no punch in depth";
    // Longer than the whole punch. The scale must then be exactly 1, with no remainder that could
    // add up over many sales.
    Seconds(0.5);
    EXPECT_EQ(button.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(button.PunchTween().IsActive());
}

// The line plays a pulse on its own when a step is bought, even without a button, so a second
// request made by the button would show up as an extra entry.
TEST_F(UpgradeButtonTest, ASaleAsksForOnePulseTheShortTickOfItsLine) {
    UpgradeButton& button = Button("IncomeUpgrade", EventTypes::OnIncomeUpgraded);
    Earn(60);
    button.Upgrade();
    // Well past the throttle, so a second request would have been played and recorded.
    Seconds(0.5);
    ASSERT_EQ(engine.Haptics().Pulses().size(), 1u);
    EXPECT_EQ(engine.Haptics().Pulses()[0].kind, engine::HapticType::LightImpact);
    EXPECT_LE(engine::Haptics::RumbleFor(engine::HapticType::LightImpact).milliseconds, 20);
}

TEST_F(UpgradeButtonTest, ASecondSaleCompletesTheRunningPunchAndStartsAnotherEvenWhilePaused) {
    UpgradeButton& button = Button("BuyDancerUpgrade", EventTypes::OnGirlUpgraded);
    const engine::Transform& transform = button.GetTransform();
    // Enough for two dancers, at 10 and then 16, so the second press is a real sale.
    Earn(100);
    // With the time scale at 0 the punch can move only if it runs on unscaled time.
    engine.GetClock().SetTimeScale(0.0f);
    button.Upgrade();
    Steps(3);
    EXPECT_NE(transform.LocalScale(), glm::vec3(1.0f)) << "punching in real time";
    // Keeps a handle to the first punch, because the next sale replaces the one PunchTween
    // returns.
    const engine::Tween first = button.PunchTween();

    button.Upgrade();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(button.PunchTween().IsActive());
    // The new punch starts from the rest scale and not from wherever the first had swung, so quick
    // repeated sales cannot leave the button at a wrong size.
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f)) << "the first punch ended at rest";
    Steps(3);
    EXPECT_NE(transform.LocalScale(), glm::vec3(1.0f));
    Seconds(0.5);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
}

// One reason for a refused press. Where the floor is the reason, the money exceeds the price, so
// each case has a single cause.
struct Refusal {
    const char* why;
    const char* asset;
    EventTypes event;
    float money;
    void (*closeFloor)(TestFloor&);
};

TEST_F(UpgradeButtonTest, APressThatCannotBuyChangesNothing) {
    const Refusal cases[] = {
        {"one short of the price", "IncomeUpgrade", EventTypes::OnIncomeUpgraded, 49,
         [](TestFloor&) {}},
        {"a full floor", "BuyDancerUpgrade", EventTypes::OnGirlUpgraded, 100,
         [](TestFloor& level) { level.emptyPoint = false; }},
        {"no triple to merge", "MergeUpgrade", EventTypes::RequestMerge, 100,
         [](TestFloor& level) { level.triple = false; }},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.why);
        // Opens what the previous case closed, so that only this case's own condition applies.
        floor->emptyPoint = true;
        floor->triple = true;
        c.closeFloor(*floor);
        // A refused press leaves its money behind, so the purse is emptied before the case's exact
        // amount is earned.
        ASSERT_TRUE(EventRunner::SpendCurrency(engine, 0, Money(), false));
        Earn(c.money);
        UpgradeButton& button = Button(c.asset, c.event);
        const Counter& sales = Count(c.event);
        button.Upgrade();
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(sales.count, 0);
        EXPECT_EQ(LevelShown(button), "0");
        EXPECT_EQ(Store().GetInt(button.item->name + "lvl"), 0);
        EXPECT_FALSE(button.PunchTween().IsActive());
        // The pulse list covers the whole test, so it must still be empty after the last case.
        EXPECT_TRUE(engine.Haptics().Pulses().empty());
    }
}

// Button initializes once and the test twice more, so a refresh registered blindly would be listed
// three times. Callbacks compare equal when object and method match, which is what Listings
// counts.
TEST_F(UpgradeButtonTest, RepeatedInitializeKeepsOneListingOfTheRefreshPerEvent) {
    const struct {
        const char* asset;
        EventTypes event;
        // The floor events the kind refreshes on. Its own sale event is not among them and must
        // have no listing.
        std::vector<EventTypes> listened;
    } kinds[] = {
        {"IncomeUpgrade", EventTypes::OnIncomeUpgraded, {}},
        {"BuyDancerUpgrade",
         EventTypes::OnGirlUpgraded,
         {EventTypes::OnAreaUpgraded, EventTypes::RequestMerge}},
        {"MergeUpgrade", EventTypes::RequestMerge, {EventTypes::OnGirlUpgraded}},
    };
    const EventTypes watched[] = {EventTypes::OnGirlUpgraded, EventTypes::OnAreaUpgraded,
                                  EventTypes::RequestMerge, EventTypes::OnIncomeUpgraded};
    const EventTypes everyKind[] = {EventTypes::LevelLoaded, EventTypes::CurrencySpent,
                                    EventTypes::CurrencyEarned};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.asset);
        UpgradeButton& button = Button(kind.asset, kind.event);
        button.Initialize();
        button.Initialize();
        for (EventTypes event : everyKind) {
            EXPECT_EQ(Listings(button, event), 1) << EventTypesName(event);
        }
        for (EventTypes event : watched) {
            // Checks absence as well as presence: a watched event outside the kind's list must
            // have zero listings.
            const bool listens = std::ranges::count(kind.listened, event) > 0;
            EXPECT_EQ(Listings(button, event), listens ? 1 : 0) << EventTypesName(event);
        }
    }
}

TEST_F(UpgradeButtonTest, TheBusSkipsAndDropsADestroyedButtonAndItsPunchEnds) {
    Earn(50);
    UpgradeButton& gone = Button("IncomeUpgrade", EventTypes::OnIncomeUpgraded);
    gone.Upgrade();
    // The tween handle and the callback are both taken while the button exists. Afterwards they
    // are only queried and compared, and the destroyed button is not touched.
    const engine::Tween punch = gone.PunchTween();
    const SimpleCallback goneRefresh(&gone, &UpgradeButton::SetupUI);
    UpgradeButton& survivor = Button("AreaUpgrade", EventTypes::OnAreaUpgraded);
    engine.Destroy(gone.GetObject());

    // The raise has to get past the entry of the destroyed button to reach the survivor, whose
    // price is exactly 1000. The entry must be gone from the list afterwards.
    Earn(1000);
    EXPECT_TRUE(Pressable(survivor)) << "the raise went on past the destroyed button";
    EXPECT_EQ(std::ranges::count(MainManager::Instance(engine).EventManager().GetCallbacks(
                                     EventTypes::CurrencyEarned),
                                 goneRefresh),
              0);
    // The punch is checked after one step, not straight after Destroy.
    Steps(1);
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(UpgradeButtonTest, AMissingReferenceIsNamedInTheError) {
    const std::pair<const char*, void (*)(UpgradeButton&)> cases[] = {
        {"item is not set", [](UpgradeButton& button) { button.item = nullptr; }},
        {"level is not set", [](UpgradeButton& button) { button.level = nullptr; }},
        {"price is not set", [](UpgradeButton& button) { button.price = nullptr; }},
    };
    for (const auto& [message, clear] : cases) {
        // MakeButton and not Button, because the reference has to be cleared before the first
        // Initialize.
        UpgradeButton& button = MakeButton(Line("IncomeUpgrade"), EventTypes::OnIncomeUpgraded);
        clear(button);
        EXPECT_THAT([&] { button.Initialize(); },
                    testing::ThrowsMessage<VX::NullReferenceError>(testing::HasSubstr(message)));
    }
    // Has none of the item, level and price set either, yet the error must name the CanvasGroup.
    UpgradeButton& bare = Manager()
                              .AddRoot(std::make_unique<engine::SceneObject>("Bare"))
                              .AddComponent<UpgradeButton>();
    EXPECT_THAT([&] { bare.Initialize(); }, testing::ThrowsMessage<VX::NullReferenceError>(
                                                testing::HasSubstr("has no CanvasGroup")));
}

}  // namespace
}  // namespace upgrade_test
