// Static raisers: each raises one event on the bus of the given engine's hub with
// the right record and returns when every callback has run.
#pragma once

#include "framework/events/EventArgs.h"

namespace engine {
class Engine;
}

namespace VX::Managers::Events {

class EventRunner {
  public:
    /// LevelStart with the stored "Level" (0 when absent).
    static void LevelStart(engine::Engine& engine);
    static void LevelFail(engine::Engine& engine);
    static void LevelSuccess(engine::Engine& engine);
    static void LevelRestart(engine::Engine& engine);
    static void LevelFinish(engine::Engine& engine);
    static void ChangeVibMode(engine::Engine& engine, bool vibModeOn);
    /// Both raise with the balance the change leaves. Throw std::out_of_range for a currency
    /// that does not exist.
    static void EarnCurrency(engine::Engine& engine, int currencyId, float amount,
                             bool addIncrementally);
    /// Raises CurrencySpent only when `amount` is 0 or more and the balance is at least it,
    /// and says whether it did: a refused spend must be handled, so its result is not to be
    /// ignored.
    [[nodiscard]] static bool SpendCurrency(engine::Engine& engine, int currencyId, float amount,
                                            bool incremental);
    static void LoadSceneStart(engine::Engine& engine, bool levelFinish);
    static void LoadSceneFinish(engine::Engine& engine);
    /// Runs the stationary channel.
    static void Stationary(engine::Engine& engine, Vector3Args& args);
    static void HoldStart(engine::Engine& engine, Vector3Args& args);
    static void HoldFinish(engine::Engine& engine, Vector3Args& args);
    static void OnGirlUpgraded(engine::Engine& engine);
    static void OnIncomeUpgraded(engine::Engine& engine);
    static void OnAreaUpgraded(engine::Engine& engine);
    static void IncomeSignal(engine::Engine& engine, FloatArgs& args);
    static void OnDoubleTapStart(engine::Engine& engine);
    static void OnDoubleTapEnd(engine::Engine& engine);
};

}  // namespace VX::Managers::Events
