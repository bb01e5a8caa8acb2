// The currency display: its text, when it punches, and how it counts to a new amount.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/AssetManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/menu/MenuFixture.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Menu::CurrencyUI;

// Checks the currency display at two levels. The parameterised suite calls the static formatter
// directly, while the other tests boot the manager scene, instantiate a separate display from the
// template and drive it frame by frame. Results are read back from two places: the display's text
// and the local scale of its Punch child. SetUp has to finish first, because MakeDisplay needs the
// loaded registry and the game panel. Initialize with a nonzero amount starts a punch of its own,
// so tests looking for a later punch let that one run out first.
struct Format {
    const char* sign;
    float amount;
    const char* text;
};

class AmountTextTest : public ::testing::TestWithParam<Format> {};

TEST_P(AmountTextTest, TheSignComesRightBeforeTheAmountWithOneDecimal) {
    EXPECT_EQ(CurrencyUI::AmountText(GetParam().sign, GetParam().amount), GetParam().text);
}

// Ties round away from zero: 0.25, 1.25 and 0.75 are exact in binary, so they are true halves at
// one decimal, and rounding half to even would give 0.2 and 1.2 for the first two. The currency
// sign stays in front of the minus, as in "$-0.3", and a carry may add a digit, as 9.96 does.
INSTANTIATE_TEST_SUITE_P(Amounts, AmountTextTest,
                         ::testing::Values(Format{"$", 12.5f, "$12.5"}, Format{"$", 3.0f, "$3.0"},
                                           Format{"$", 0.0f, "$0.0"},
                                           Format{"$", 1234567.0f, "$1234567.0"},
                                           Format{"$", 0.04f, "$0.0"}, Format{"$", 9.96f, "$10.0"},
                                           Format{"$", 0.25f, "$0.3"}, Format{"$", 1.25f, "$1.3"},
                                           Format{"$", 0.75f, "$0.8"}, Format{"$", -0.25f, "$-0.3"},
                                           Format{"", 7.0f, "7.0"},
                                           Format{"EUR ", 2.5f, "EUR 2.5"}));

class CurrencyUITest : public menu_test::MenuFixture {
  protected:
    void SetUp() override { BootToLevel(); }

    /// A display of its own, made from the registry's template on the game panel.
    CurrencyUI& MakeDisplay() {
        const engine::Template* prefab =
            MainManager::Instance(engine).AssetManager().GetPrefab("CurrencyUI");
        engine::SceneObject& copy = engine.Instantiate(*prefab, &Panel().GetObject());
        return *copy.GetComponent<CurrencyUI>();
    }

    // The local scale leaves out whatever scaling the parents apply, so a display at rest can be
    // compared with exactly 1.
    glm::vec3 ScaleOf(CurrencyUI& display) { return PunchOf(display).GetTransform().LocalScale(); }

    /// Steps frames while a punch would run, noting whether the scale ever left 1.
    bool PunchesWithin(CurrencyUI& display, int frames = 20) {
        // The loop does not stop at the first movement, so the clock advances by the full number
        // of frames whatever the result. Callers can rely on that when they add up frames.
        bool moved = false;
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            moved = moved || ScaleOf(display) != glm::vec3(1.0f);
        }
        return moved;
    }

    /// Frames until the punch is surely over.
    void SettlePunch() { Steps(40); }

    /// The texts shown at each frame until `last` is shown, at most `limit` frames.
    std::vector<std::string> TextsUntil(CurrencyUI& display, const std::string& last,
                                        int limit = 60) {
        // The first entry is the text before any frame runs, so the list holds up to `limit` + 1
        // entries. If the limit runs out, the last entry is not `last`, which is why callers check
        // back().
        std::vector<std::string> texts{display.CurrencyAmountText().GetText()};
        for (int i = 0; i < limit && texts.back() != last; ++i) {
            Steps(1);
            texts.push_back(display.CurrencyAmountText().GetText());
        }
        return texts;
    }

    // Drops exactly one character, so the sign must be one character long: "$10.0" gives 10. An
    // empty sign would lose the first digit.
    static float Number(const std::string& text) { return std::stof(text.substr(1)); }
};

TEST_F(CurrencyUITest, InitializeShowsTheIconAndTheSignedAmount) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("gem", "#", 12.5f);
    EXPECT_EQ(display.CurrencyImage().Sprite(), "gem");
    EXPECT_EQ(display.CurrencySign(), "#");
    EXPECT_EQ(display.CurrencyAmountText().GetText(), "#12.5");
}

TEST_F(CurrencyUITest, ADisplayInitializedWithZeroDoesNotPunch) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 0.0f);
    // Twice the default number of frames is watched, since the absence of a punch is what has to
    // be shown.
    EXPECT_FALSE(PunchesWithin(display, 40));
}

TEST_F(CurrencyUITest, ADisplayInitializedWithAnAmountPunchesOnceAndComesBackExactly) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 4.0f);
    EXPECT_TRUE(PunchesWithin(display));
    SettlePunch();
    EXPECT_EQ(ScaleOf(display), glm::vec3(1.0f));
    EXPECT_FALSE(PunchesWithin(display, 40)) << "nothing punches again";
}

TEST_F(CurrencyUITest, SettingTheAmountShownWritesTheTextWithoutAPunch) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 8.0f);
    SettlePunch();
    // A wrong text is planted because the amount stays 8. Only a rewrite can bring back "$8.0",
    // which shows that an equal amount skips the punch but not the text.
    display.CurrencyAmountText().SetText("stale");
    display.SetCurrency(8.0f);
    EXPECT_EQ(display.CurrencyAmountText().GetText(), "$8.0");
    EXPECT_FALSE(PunchesWithin(display));

    display.SetCurrency(9.0f);
    EXPECT_EQ(display.CurrencyAmountText().GetText(), "$9.0");
    EXPECT_TRUE(PunchesWithin(display));
}

TEST_F(CurrencyUITest, APunchDuringAPunchStartsAgainFromTheRestingScale) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 1.0f);
    Steps(3);
    // Guards the check after PunchAnimation: if the scale were still 1 here, finding 1 afterwards
    // would prove nothing about completing the running punch.
    ASSERT_NE(ScaleOf(display), glm::vec3(1.0f));
    display.PunchAnimation();
    EXPECT_EQ(ScaleOf(display), glm::vec3(1.0f)) << "the running punch was completed first";
    SettlePunch();
    // A second punch based on the displaced scale would settle there, so ending at exactly 1 shows
    // that it began from rest.
    EXPECT_EQ(ScaleOf(display), glm::vec3(1.0f));
}

TEST_F(CurrencyUITest, ACountFromTenToTwentyRisesInWholeNumbersToTheExactAmount) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 10.0f);
    SettlePunch();
    display.SetCurrencyIncremental(20.0f);
    const std::vector<std::string> texts = TextsUntil(display, "$20.0");

    // The starting text is still in place right after the call, so the new amount is reached by
    // counting and not written at once.
    ASSERT_EQ(texts.front(), "$10.0");
    ASSERT_EQ(texts.back(), "$20.0");
    // Half a second of game time and one frame more, at 60 frames a second.
    EXPECT_LE(texts.size(), 33u);
    // The lower bound rules out a jump to the end. There are only 11 whole numbers from 10 to 20,
    // so some frames repeat a text, and the loop below accepts equal neighbours.
    EXPECT_GE(texts.size(), 20u);
    float previous = 10.0f;
    for (const std::string& text : texts) {
        const float shown = Number(text);
        EXPECT_EQ(shown, std::trunc(shown)) << text;
        EXPECT_GE(shown, previous) << text;
        previous = shown;
    }
    EXPECT_EQ(display.CurrencyAmount(), 20.0f);
}

TEST_F(CurrencyUITest, AnIncrementalChangePunchesEvenToTheAmountShown) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 10.0f);
    SettlePunch();
    // Unlike SetCurrency, the incremental call punches without regard to whether the amount
    // differs.
    display.SetCurrencyIncremental(10.0f);
    EXPECT_TRUE(PunchesWithin(display));
    EXPECT_EQ(display.CurrencyAmountText().GetText(), "$10.0");
}

TEST_F(CurrencyUITest, ASecondCountStartsFromWhatIsShown) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 10.0f);
    display.SetCurrencyIncremental(20.0f);
    Steps(10);
    const std::string midway = display.CurrencyAmountText().GetText();
    const float shown = Number(midway);
    // Both bounds are needed: the second count must start from a value that is neither the old
    // amount nor the first target, or its starting point could not be told apart.
    ASSERT_GT(shown, 10.0f);
    ASSERT_LT(shown, 20.0f);

    display.SetCurrencyIncremental(0.0f);
    EXPECT_EQ(display.CurrencyAmountText().GetText(), midway);
    const std::vector<std::string> texts = TextsUntil(display, "$0.0");
    ASSERT_EQ(texts.back(), "$0.0");
    float previous = shown;
    for (const std::string& text : texts) {
        EXPECT_LE(Number(text), previous) << text;
        previous = Number(text);
    }
    // Forty frames outlast the half second of the first count. If it were still running, it would
    // write rising amounts over the zero.
    Steps(40);
    EXPECT_EQ(display.CurrencyAmountText().GetText(), "$0.0") << "the first count is gone";
}

TEST_F(CurrencyUITest, ACountHoldsWhileTheGameIsPaused) {
    CurrencyUI& display = MakeDisplay();
    display.Initialize("dollar", "$", 10.0f);
    engine.GetClock().SetTimeScale(0.0f);
    display.SetCurrencyIncremental(20.0f);
    // Two seconds of frames, four times the length of a count, pass with no game time, so the text
    // must not move. Restoring the time scale then lets the same count finish without another
    // call.
    Steps(120);
    EXPECT_EQ(display.CurrencyAmountText().GetText(), "$10.0");

    engine.GetClock().SetTimeScale(1.0f);
    EXPECT_EQ(TextsUntil(display, "$20.0").back(), "$20.0");
}

TEST_F(CurrencyUITest, AMissingReferenceIsANullReference) {
    CurrencyUI& display = MakeDisplay();
    // The text object goes while the display still refers to it, and no frame runs in between, so
    // SetCurrency itself has to notice the lost reference and throw.
    engine.DestroyNow(*display.GetObject().Find("Punch/Amount"));
    EXPECT_THROW(display.SetCurrency(3.0f), VX::NullReferenceError);
}

}  // namespace
