// Money changes only through the earn and spend events, and is stored at once.
#include <gtest/gtest.h>

#include <limits>

#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/persistence/CurrencyManager.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventRunner;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::SimpleCallback;

// Raises earn and spend events on a booted framework and compares the record in memory with the
// value in the store after them. Balance gives the record's side and Store the saved side, so a
// change that reaches just one of them is caught. A balance is seeded in the store before the
// boot, or followed by another Initialize of the record, because the record takes over the stored
// value only there. The later tests cover amounts at the edges of a float, unknown ids and
// listeners that read the balance during an event.
class CurrencyTest : public FrameworkFixture {
  protected:
    float Balance() { return MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount; }
};

TEST_F(CurrencyTest, FreshInstallStartsAtZeroAndEarningIsStoredUnderCurrency0) {
    Boot();
    EXPECT_EQ(Balance(), 0.0f);
    // The two calls differ in their last argument, which must not change the sum: 2.5 + 2.5 = 5.
    EventRunner::EarnCurrency(engine, 0, 2.5f, false);
    EventRunner::EarnCurrency(engine, 0, 2.5f, true);
    EXPECT_EQ(Balance(), 5.0f);
    EXPECT_EQ(Store().GetFloat("Currency0"), 5.0f);
}

TEST_F(CurrencyTest, StoredBalanceIsLoadedAtStartUp) {
    Store().SetFloat("Currency0", 42.5f);
    Boot();
    EXPECT_EQ(Balance(), 42.5f);
}

TEST_F(CurrencyTest, SpendingNeedsTheWholeAmount) {
    Boot();
    struct Case {
        float balance;
        float amount;
        bool spent;
        float after;
    };
    // The exact balance is enough (10 of 10 leaves 0), a cent short is refused and leaves 9.99,
    // and spending 0 succeeds without a change.
    for (const Case& c : {Case{10.0f, 10.0f, true, 0.0f}, Case{9.99f, 10.0f, false, 9.99f},
                          Case{10.0f, 0.0f, true, 10.0f}}) {
        Store().SetFloat("Currency0", c.balance);
        // Reads the record again from the store, so one boot serves all the cases.
        MainManager::Instance(engine).CurrencyManager().At(0).Initialize(engine, 0);
        EXPECT_EQ(EventRunner::SpendCurrency(engine, 0, c.amount, false), c.spent) << c.balance;
        EXPECT_FLOAT_EQ(Balance(), c.after) << c.balance;
        EXPECT_FLOAT_EQ(Store().GetFloat("Currency0"), c.after) << c.balance;
    }
}

TEST_F(CurrencyTest, HaveEnoughMoneyAcceptsTheExactBalance) {
    Store().SetFloat("Currency0", 10.0f);
    Boot();
    auto& currencies = MainManager::Instance(engine).CurrencyManager();
    EXPECT_TRUE(currencies.HaveEnoughMoney(0, 10.0f));
    EXPECT_FALSE(currencies.HaveEnoughMoney(0, 10.01f));
    // The test data has one currency, so id 1 does not exist. Asking for it throws and does not
    // answer "not enough".
    EXPECT_THROW(currencies.HaveEnoughMoney(1, 1.0f), std::out_of_range);
}

TEST_F(CurrencyTest, NotANumberIsNeverSpent) {
    Store().SetFloat("Currency0", 10.0f);
    Boot();
    // Each ordering comparison with NaN is false, so a check that refused only when the amount is
    // above the balance would let it through, and 10 - NaN would leave NaN as the balance.
    EXPECT_FALSE(
        EventRunner::SpendCurrency(engine, 0, std::numeric_limits<float>::quiet_NaN(), false));
    EXPECT_EQ(Balance(), 10.0f);
}

TEST_F(CurrencyTest, ANegativeSpendIsRefusedRatherThanPaid) {
    Store().SetFloat("Currency0", 10.0f);
    Boot();
    // A negative amount is below any balance, so comparing with the balance is not enough to
    // refuse it: 10 - (-5) would pay out 5 and leave 15.
    for (const float amount : {-5.0f, -1e30f, -std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(EventRunner::SpendCurrency(engine, 0, amount, false)) << amount;
        EXPECT_EQ(Balance(), 10.0f) << amount;
    }
}

TEST_F(CurrencyTest, UnknownCurrencyFailsWithoutARaise) {
    Boot();
    int raised = 0;
    struct Listener {
        int* count;
        void OnSpent(EventArgs*) { ++*count; }
    } listener{&raised};
    MainManager::Instance(engine).EventManager().Register(
        EventTypes::CurrencySpent, SimpleCallback(&listener, &Listener::OnSpent), false);
    // The ids tried lie on both sides of the valid range, 3 above and -1 below. The throw has to
    // come before the event is raised, so that no listener is handed an id without a record.
    EXPECT_THROW(static_cast<void>(EventRunner::SpendCurrency(engine, 3, 1.0f, false)),
                 std::out_of_range);
    EXPECT_THROW(EventRunner::EarnCurrency(engine, -1, 1.0f, false), std::out_of_range);
    EXPECT_EQ(raised, 0);
}

TEST_F(CurrencyTest, LaterListenersSeeTheBalanceAfterTheSpend) {
    Store().SetFloat("Currency0", 30.0f);
    Boot();
    // No balance can be negative, so a -1 left at the end means that the listener did not run.
    float seen = -1;
    struct Display {
        engine::Engine& engine;
        float* seen;
        void OnSpent(EventArgs*) {
            *seen = MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount;
        }
    } display{engine, &seen};
    MainManager::Instance(engine).EventManager().Register(
        EventTypes::CurrencySpent, SimpleCallback(&display, &Display::OnSpent), true);
    // Inside the event the listener must already find 30 - 12 = 18. Finding 30 would mean it ran
    // before the record changed.
    ASSERT_TRUE(EventRunner::SpendCurrency(engine, 0, 12.0f, false));
    EXPECT_EQ(seen, 18.0f);
}

TEST_F(CurrencyTest, WrongRecordFailsAndChangesNothing) {
    Store().SetFloat("Currency0", 5.0f);
    Boot();
    // The earned event expects another type of record. The 3 would turn the balance into 8 if it
    // were taken for an amount.
    VX::Managers::Events::IntArgs wrong(3);
    EXPECT_THROW(MainManager::Instance(engine).EventManager().InvokeEvent(
                     EventTypes::CurrencyEarned, &wrong),
                 VX::NullReferenceError);
    EXPECT_EQ(Balance(), 5.0f);
}

TEST_F(CurrencyTest, PerLevelCurrencyDropsToZeroAtEveryLevelLoad) {
    Boot();
    VX::Managers::Currencies::Currency perLevel;
    perLevel.resetOnLevelChange = true;
    perLevel.currencyAmount = 7;
    // Nothing is stored under "Currency4", so the record keeps the 7 it was given and writes no
    // key.
    perLevel.Initialize(engine, 4);
    EXPECT_EQ(perLevel.currencyAmount, 7.0f);
    EXPECT_FALSE(Store().HasKey("Currency4"));

    VX::Managers::Events::LevelLoadedArgs loaded(0, 1, false, true, false);
    MainManager::Instance(engine).EventManager().InvokeEvent(EventTypes::LevelLoaded, &loaded);
    EXPECT_EQ(perLevel.currencyAmount, 0.0f);
    EXPECT_TRUE(Store().HasKey("Currency4"));
    EXPECT_EQ(Store().GetFloat("Currency4", -1), 0.0f);
    // The record is a local object that the bus still calls on a level load. It has to be taken
    // off the bus before it goes out of scope, or the bus would keep a pointer to a destroyed
    // object.
    MainManager::Instance(engine).EventManager().Unregister(
        EventTypes::LevelLoaded,
        SimpleCallback(&perLevel, &VX::Managers::Currencies::Currency::Reset));
}

TEST_F(CurrencyTest, AStoredBalanceOutsideTheFloatsOfABalanceReadsIntoThemWithAWarning) {
    struct Case {
        float stored;
        float read;
    };
    // Below zero reads as 0. Negative zero equals zero, so it gives no warning, as -0.0f < 0 is
    // false. The last two are near the smallest and the largest float and must come through
    // unchanged.
    const Case cases[] = {{-250.0f, 0.0f}, {-0.0f, 0.0f}, {1e-45f, 1e-45f}, {3.4e38f, 3.4e38f}};
    Boot();
    for (const Case& c : cases) {
        // The log keeps the warnings of earlier cases, so each case looks at the difference.
        const std::size_t warningsBefore = log.Count(engine::LogLevel::Warning);
        Store().SetFloat("Currency0", c.stored);
        MainManager::Instance(engine).CurrencyManager().At(0).Initialize(engine, 0);
        EXPECT_EQ(Balance(), c.read) << c.stored;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) - warningsBefore, c.stored < 0 ? 1u : 0u)
            << c.stored;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Currency0\" holds -250"));
}

TEST_F(CurrencyTest, EarningAndSpendingSaturateAtTheEndsOfABalance) {
    Boot();
    const float largest = std::numeric_limits<float>::max();
    EventRunner::EarnCurrency(engine, 0, largest, false);
    // The sum of two largest floats would be infinity. The balance stays at the largest finite
    // value.
    EventRunner::EarnCurrency(engine, 0, largest, false);
    EXPECT_EQ(Balance(), largest) << "not infinite";
    EventRunner::EarnCurrency(engine, 0, std::numeric_limits<float>::quiet_NaN(), false);
    EXPECT_EQ(Balance(), largest) << "a NaN earning changes nothing";
    EXPECT_EQ(Store().GetFloat("Currency0"), largest);
    // Called on the record itself, as the spend event would refuse an amount the balance does not
    // cover. This reaches the record's own lower limit: largest minus infinity ends at 0.
    MainManager::Instance(engine).CurrencyManager().At(0).Spend(
        std::numeric_limits<float>::infinity());
    EXPECT_EQ(Balance(), 0.0f) << "not below zero";
}

}  // namespace
