// Quitting while money labels are still rising: the save holds every amount the player
// was shown, whether or not its label had landed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoredGame.h"
#include "engine/base/Log.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "engine/ui/Text.h"
#include "framework/core/MainManager.h"
#include "framework/menu/CurrencyDropText.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/MenuManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "tests/support/ScratchFolder.h"

namespace {

using VX::Managers::MainManager;

/// The amounts written on the money labels on screen, read as the player reads them.
std::vector<float> AmountsInFlight(engine::Engine& engine) {
    // The sign comes from the panel of currency 0, the same currency whose balance and saved entry
    // the test compares.
    const std::string sign =
        MainManager::Instance(engine).MenuManager().GamePanel().CurrencyPanel(0).CurrencySign();
    std::vector<float> amounts;
    for (const auto* label : engine.FindAll<VX::Managers::CurrencyDropText>(false)) {
        const std::string& text = label->TargetText().GetText();
        const std::string prefix = "+" + sign;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the text begins with the prefix; what follows it is parsed as the amount.
        EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
        amounts.push_back(std::stof(text.substr(prefix.size())));
    }
    return amounts;
}

TEST(MoneyInFlightTest, QuittingWhileLabelsRiseSavesEveryAmountShown) {
    engine::Log::SetEchoToStderr(false);
    test_support::ScratchFolder scratch("money-in-flight");
    const auto path = scratch / "prefs.sqlite3";
    float expected = 0;
    {
        // The inner scope destroys the game before the store is opened again, so the check reads
        // what was left on disk and not the running game's state.
        e2e::StoredGame game(path);
        engine::Engine& engine = game.Engine();
        const auto seconds = [&engine](double length) {
            // Adding a half rounds to the nearest whole frame: 3.5 seconds become 210 steps of
            // 1/60 s.
            for (int frame = 0; frame < static_cast<int>(length * 60.0 + 0.5); ++frame) {
                engine.Step(1.0 / 60.0);
            }
        };
        seconds(1.0);
        engine.Ui().Pointer().Press({360, 900});
        engine.Ui().Pointer().Release({360, 900});
        seconds(3.5);

        const std::vector<float> flying = AmountsInFlight(engine);
        ASSERT_FALSE(flying.empty()) << "no label was rising at the quit";
        // Balance and labels are both read before the quit, with no frame between them, so no
        // amount can land and be counted twice. A balance of 10 with labels of 2 and 3 must be
        // saved as 15.
        expected = MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount;
        for (const float amount : flying) {
            expected += amount;
        }
        engine.Quit();
    }
    engine::SqlitePreferenceStore reopened(path);
    // A missing entry reads as -1, which cannot pass for an empty balance of 0.
    EXPECT_FLOAT_EQ(reopened.GetFloat("Currency0", -1.0f), expected);
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
