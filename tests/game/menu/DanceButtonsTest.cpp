// A dance button's press and texts: buying the next dance, playing a bought one,
// refusing without money, and the income figure following better dances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventRunner.h"
#include "game/dance/DanceDataElement.h"
#include "game/menu/DanceButtons.h"
#include "tests/game/DanceFloorFixture.h"

namespace {

using Game::Dances;

// Each test starts from a booted level, adds money through the currency event, clicks buttons by
// object name, then checks the button's state, the store, the balance and the dances collected in
// dances.raised.
class DanceButtonsTest : public dance_test::DanceFloorFixture {
  protected:
    void SetUp() override {
        BootToLevel();
        Listen();
    }

    // The balance starts at zero, so the amount earned is all a test can spend: 150 earned less a
    // price of 150 leaves exactly 0.
    void Earn(float amount) {
        VX::Managers::Events::EventRunner::EarnCurrency(engine, 0, amount, false);
    }
    /// Opens the dances page and presses the button.
    void Press(Dances dance) {
        // The page has to be opened first. The enum's number completes the object name, so Dance2
        // clicks "DanceButton2".
        Click("DancesTab");
        Click("DanceButton" + std::to_string(static_cast<int>(dance)));
    }
};

// 150 is exactly the price of Dance2, so this pins the boundary: a balance equal to the price is
// enough.
TEST_F(DanceButtonsTest, MoneyEqualToThePriceBuysTheDanceAndPlaysIt) {
    Earn(150.0f);
    Press(Dances::Dance2);
    EXPECT_FALSE(Button(Dances::Dance2).IsLocked());
    // The stored lock flag is 0 once bought and 1 while locked, as the refused press below shows.
    EXPECT_EQ(Store().GetInt("DanceLockDance2"), 0);
    EXPECT_EQ(Balance(), 0.0f);
    EXPECT_EQ(dances.raised, std::vector<Dances>{Dances::Dance2});
    EXPECT_EQ(Store().GetInt("ACTIVE_DANCE_PREF"), 2);
    EXPECT_EQ(Controller().ActiveButton(), &Button(Dances::Dance2));
    EXPECT_FALSE(Button(Dances::Dance2).GetObject().Find("Price")->IsActiveSelf());
    EXPECT_TRUE(Button(Dances::Dance2).GetObject().Find("Fx1")->IsActiveSelf());
    // Buying one dance also readies the following button: it stays locked but shows its own icon
    // and accepts presses, even though the balance is now 0.
    const Game::DanceButtons& next = Button(Dances::Dance3);
    EXPECT_TRUE(next.IsLocked());
    EXPECT_EQ(next.GetObject().Find("Icon")->GetComponent<engine::Image>()->Sprite(), "dance-3");
    EXPECT_TRUE(next.GetObject().GetComponent<engine::Button>()->Interactable());
}

// 149 is one short of the price, so the press must leave the lock, the money and the playing dance
// as they were.
TEST_F(DanceButtonsTest, ALockedPressWithoutEnoughMoneyOnlyShakes) {
    Earn(149.0f);
    engine::Transform& place = Button(Dances::Dance2).GetTransform();
    Click("DancesTab");
    // Read after the page opens and before the press, which is why the two clicks are made
    // separately here instead of through Press.
    const glm::vec3 rest = place.LocalPosition();
    Click("DanceButton2");
    bool moved = false;
    for (int frame = 0; frame < 50; ++frame) {
        // Accumulated over the frames, because a shake may pass through its resting x in any
        // single one; y must hold in all of them.
        moved |= place.LocalPosition().x != rest.x;
        EXPECT_EQ(place.LocalPosition().y, rest.y);
        Steps(1);
    }
    Seconds(0.3);
    EXPECT_TRUE(moved);
    EXPECT_EQ(place.LocalPosition(), rest) << "back in place after a second";
    EXPECT_TRUE(Button(Dances::Dance2).IsLocked());
    EXPECT_EQ(Store().GetInt("DanceLockDance2"), 1);
    EXPECT_EQ(Balance(), 149.0f);
    EXPECT_TRUE(dances.raised.empty());
    EXPECT_EQ(Controller().ActiveDance(), Dances::Dance1);
}

TEST_F(DanceButtonsTest, AnUnlockedButtonPlaysItsDanceUnlessTheFloorDancesItAlready) {
    Earn(150.0f);
    Press(Dances::Dance2);
    // Forgets the event raised by the purchase, so only the later clicks are counted.
    dances.raised.clear();
    // The floor's own answer to ChangeDance is not this page's: it is set here by hand.
    Dancers().activeDance = Dances::Dance2;
    Click("DanceButton2");
    EXPECT_TRUE(dances.raised.empty());
    Click("DanceButton1");
    EXPECT_EQ(dances.raised, std::vector<Dances>{Dances::Dance1});
    EXPECT_EQ(Balance(), 0.0f) << "a bought dance is not paid again";
}

TEST_F(DanceButtonsTest, OnlyABetterDanceRaisesTheIncomeFigures) {
    std::vector<float> before;
    for (const engine::Ref<Game::DanceButtons>& button : Controller().Buttons()) {
        before.push_back(button->HighestIncomePercente());
    }
    // The better dance comes first: Dance4 lifts the figure to 35, and Dance2, worth 10, must then
    // not pull it down.
    for (Dances dance : {Dances::Dance4, Dances::Dance2}) {
        Game::DanceArgs args(dance);
        Game::EventRunner::ChangeDance(engine, args);
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Game::DanceButtons& button = *Controller().Buttons()[i];
        SCOPED_TRACE(std::string(engine::EnumName(button.DanceType())));
        // A button already above 35 keeps its figure: Dance1 goes from 0 to 35, while Dance6 stays
        // at 70.
        EXPECT_EQ(button.HighestIncomePercente(), std::max(before[i], 35.0f));
    }
    EXPECT_EQ(TextOf(Dances::Dance1, "Income"), "+%35 $");
    EXPECT_EQ(TextOf(Dances::Dance6, "Income"), "+%70 $");
}

struct Texts {
    Dances dance;
    const char* name;
    const char* price;
    const char* income;
};

class DanceButtonTextsTest : public DanceButtonsTest,
                             public ::testing::WithParamInterface<Texts> {};

// Whole numbers carry no decimal point, and 2500000 is written out in full, where a plain %g would
// give 2.5e+06.
TEST_P(DanceButtonTextsTest, NumbersUseAsFewDigitsAsTheyNeed) {
    EXPECT_EQ(TextOf(GetParam().dance, "Name"), GetParam().name);
    EXPECT_EQ(TextOf(GetParam().dance, "Price"), GetParam().price);
    EXPECT_EQ(TextOf(GetParam().dance, "Income"), GetParam().income);
}

INSTANTIATE_TEST_SUITE_P(Dances, DanceButtonTextsTest,
                         ::testing::Values(Texts{Dances::Dance1, "Step Touch", "$0", "+%0 $"},
                                           Texts{Dances::Dance2, "Disco Point", "$150", "+%10 $"},
                                           Texts{Dances::Dance9, "Wave", "$2500000", "+%160 $"}));

// Derives from the floor fixture directly so that it can hand the base constructor a data edit;
// with no SetUp of its own, the test boots the level itself.
class FractionalPriceTest : public dance_test::DanceFloorFixture {
  protected:
    FractionalPriceTest()
        : DanceFloorFixture({.edit = [](menu_test::EditedData& data) {
              data.Change("assets/DanceData.json", [](nlohmann::json& list) {
                  // Row 3 is the one Dance3 reads. 1.5 and 12.25 need one and two decimals, so a
                  // fixed number of decimals would fail one of the checks.
                  list["Dances"][3]["DancePrice"] = 1.5;
                  list["Dances"][3]["incomeValue"] = 12.25;
              });
          }}) {}
};

TEST_F(FractionalPriceTest, AFractionIsWrittenAsShortAsItReads) {
    BootToLevel();
    EXPECT_EQ(TextOf(Dances::Dance3, "Price"), "$1.5");
    EXPECT_EQ(TextOf(Dances::Dance3, "Income"), "+%12.25 $");
}

}  // namespace
