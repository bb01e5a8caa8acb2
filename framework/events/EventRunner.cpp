// Every raiser goes through the hub's bus at the moment of the call.
#include "framework/events/EventRunner.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/CurrencyManager.h"

namespace VX::Managers::Events {
namespace {

void Raise(engine::Engine& engine, EventTypes type, EventArgs* args = nullptr) {
    MainManager::Instance(engine).EventManager().InvokeEvent(type, args);
}

}  // namespace

void EventRunner::LevelStart(engine::Engine& engine) {
    IntArgs args(engine.Preferences().GetInt("Level", 0));
    Raise(engine, EventTypes::LevelStart, &args);
}

void EventRunner::LevelFail(engine::Engine& engine) {
    Raise(engine, EventTypes::LevelFail);
}
void EventRunner::LevelSuccess(engine::Engine& engine) {
    Raise(engine, EventTypes::LevelSuccess);
}
void EventRunner::LevelRestart(engine::Engine& engine) {
    Raise(engine, EventTypes::LevelRestart);
}
void EventRunner::LevelFinish(engine::Engine& engine) {
    Raise(engine, EventTypes::LevelFinish);
}

void EventRunner::ChangeVibMode(engine::Engine& engine, bool vibModeOn) {
    BoolArgs args(vibModeOn);
    Raise(engine, EventTypes::VibrationChange, &args);
}

void EventRunner::EarnCurrency(engine::Engine& engine, int currencyId, float amount,
                               bool addIncrementally) {
    CurrencyArgs args(currencyId, amount, addIncrementally);
    Raise(engine, EventTypes::CurrencyEarned, &args);
}

bool EventRunner::SpendCurrency(engine::Engine& engine, int currencyId, float amount,
                                bool incremental) {
    const float balance =
        MainManager::Instance(engine).CurrencyManager().At(currencyId).currencyAmount;
    // Written as "not smaller" so that a NaN amount is refused rather than spent.
    if (!(balance >= amount)) {
        return false;
    }
    CurrencyArgs args(currencyId, amount, incremental);
    Raise(engine, EventTypes::CurrencySpent, &args);
    return true;
}

void EventRunner::LoadSceneStart(engine::Engine& engine, bool levelFinish) {
    BoolArgs args(levelFinish);
    Raise(engine, EventTypes::LoadSceneStart, &args);
}

void EventRunner::LoadSceneFinish(engine::Engine& engine) {
    Raise(engine, EventTypes::LoadSceneFinish);
}

void EventRunner::Stationary(engine::Engine& engine, Vector3Args& args) {
    MainManager::Instance(engine).EventManager().RunOnStationary(&args);
}

void EventRunner::HoldStart(engine::Engine& engine, Vector3Args& args) {
    Raise(engine, EventTypes::OnHoldStart, &args);
}
void EventRunner::HoldFinish(engine::Engine& engine, Vector3Args& args) {
    Raise(engine, EventTypes::OnHoldFinish, &args);
}
void EventRunner::OnGirlUpgraded(engine::Engine& engine) {
    Raise(engine, EventTypes::OnGirlUpgraded);
}
void EventRunner::OnIncomeUpgraded(engine::Engine& engine) {
    Raise(engine, EventTypes::OnIncomeUpgraded);
}
void EventRunner::OnAreaUpgraded(engine::Engine& engine) {
    Raise(engine, EventTypes::OnAreaUpgraded);
}
void EventRunner::IncomeSignal(engine::Engine& engine, FloatArgs& args) {
    Raise(engine, EventTypes::IncomeSignal, &args);
}
void EventRunner::OnDoubleTapStart(engine::Engine& engine) {
    Raise(engine, EventTypes::OnDoubleTapStart);
}
void EventRunner::OnDoubleTapEnd(engine::Engine& engine) {
    Raise(engine, EventTypes::OnDoubleTapEnd);
}

}  // namespace VX::Managers::Events
