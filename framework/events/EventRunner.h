// Static raisers: each raises one event on the hub's bus with the right record
// and returns when every callback has run.
#pragma once

#include "framework/events/EventArgs.h"

namespace VX::Managers::Events {

class EventRunner {
  public:
    /// LevelStart with the stored "Level" (0 when absent).
    static void LevelStart();
    static void LevelFail();
    static void LevelSuccess();
    static void LevelRestart();
    static void LevelFinish();
    static void ChangeVibMode(bool vibModeOn);
    static void EarnCurrency(int currencyId, float amount, bool addIncrementally);
    /// Raises CurrencySpent only when the balance is at least `amount`, and says whether it
    /// did. Throws std::out_of_range for a currency that does not exist.
    static bool SpendCurrency(int currencyId, float amount, bool incremental);
    static void LoadSceneStart(bool levelFinish);
    static void LoadSceneFinish();
    /// Runs the stationary channel.
    static void Stationary(Vector3Args& args);
    static void HoldStart(Vector3Args& args);
    static void HoldFinish(Vector3Args& args);
    static void OnGirlUpgraded();
    static void OnIncomeUpgraded();
    static void OnAreaUpgraded();
    static void IncomeSignal(FloatArgs& args);
    static void OnDoubleTapStart();
    static void OnDoubleTapEnd();
};

}  // namespace VX::Managers::Events
