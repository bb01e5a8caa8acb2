// Every raiser goes through the hub's bus at the moment of the call.
#include "framework/events/EventRunner.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/CurrencyManager.h"

namespace VX::Managers::Events {
namespace {

template <EventTypes eventType, class... Record>
void Raise(Record&... record) {
    MainManager::Instance().EventManager().Raise<eventType>(record...);
}

}  // namespace

void EventRunner::LevelStart() {
    IntArgs args(engine::Engine::Get().Preferences().GetInt("Level", 0));
    Raise<EventTypes::LevelStart>(args);
}

void EventRunner::LevelFail() {
    Raise<EventTypes::LevelFail>();
}
void EventRunner::LevelSuccess() {
    Raise<EventTypes::LevelSuccess>();
}
void EventRunner::LevelRestart() {
    Raise<EventTypes::LevelRestart>();
}
void EventRunner::LevelFinish() {
    Raise<EventTypes::LevelFinish>();
}

void EventRunner::ChangeVibMode(bool vibModeOn) {
    BoolArgs args(vibModeOn);
    Raise<EventTypes::VibrationChange>(args);
}

void EventRunner::EarnCurrency(int currencyId, float amount, bool addIncrementally) {
    CurrencyArgs args(currencyId, amount, addIncrementally);
    Raise<EventTypes::CurrencyEarned>(args);
}

bool EventRunner::SpendCurrency(int currencyId, float amount, bool incremental) {
    const float balance = MainManager::Instance().CurrencyManager().At(currencyId).currencyAmount;
    // Written as "not smaller" so that a NaN amount is refused rather than spent.
    if (!(balance >= amount)) {
        return false;
    }
    CurrencyArgs args(currencyId, amount, incremental);
    Raise<EventTypes::CurrencySpent>(args);
    return true;
}

void EventRunner::LoadSceneStart(bool levelFinish) {
    BoolArgs args(levelFinish);
    Raise<EventTypes::LoadSceneStart>(args);
}

void EventRunner::LoadSceneFinish() {
    Raise<EventTypes::LoadSceneFinish>();
}

void EventRunner::Stationary(Vector3Args& args) {
    MainManager::Instance().EventManager().RunOnStationary(&args);
}

void EventRunner::HoldStart(Vector3Args& args) {
    Raise<EventTypes::OnHoldStart>(args);
}
void EventRunner::HoldFinish(Vector3Args& args) {
    Raise<EventTypes::OnHoldFinish>(args);
}
void EventRunner::OnGirlUpgraded() {
    Raise<EventTypes::OnGirlUpgraded>();
}
void EventRunner::OnIncomeUpgraded() {
    Raise<EventTypes::OnIncomeUpgraded>();
}
void EventRunner::OnAreaUpgraded() {
    Raise<EventTypes::OnAreaUpgraded>();
}
void EventRunner::IncomeSignal(FloatArgs& args) {
    Raise<EventTypes::IncomeSignal>(args);
}
void EventRunner::OnDoubleTapStart() {
    Raise<EventTypes::OnDoubleTapStart>();
}
void EventRunner::OnDoubleTapEnd() {
    Raise<EventTypes::OnDoubleTapEnd>();
}

}  // namespace VX::Managers::Events
