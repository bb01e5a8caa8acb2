// Every raiser goes through the hub's bus at the moment of the call. The two currency
// raisers are in persistence/CurrencyRaisers.cpp, beside the currencies they guard.
#include "framework/events/EventRunner.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace VX::Managers::Events {
namespace {

// An empty pack picks the bus's overload without a record and one argument picks the overload with
// it, so a raiser that passes the wrong record for its event does not compile. Records bind as
// non-const lvalues, so a temporary is refused.
template <EventTypes eventType, class... Record>
void Raise(engine::Engine& engine, Record&... record) {
    MainManager::Instance(engine).EventManager().Raise<eventType>(record...);
}

}  // namespace

void EventRunner::LevelStart(engine::Engine& engine) {
    // The level is read at the call, so a new value must be stored before raising. The record
    // lives on this stack frame, which outlasts the synchronous raise; a listener that needs the
    // number later must copy it.
    IntArgs args(engine.Preferences().GetInt("Level", 0));
    Raise<EventTypes::LevelStart>(engine, args);
}

void EventRunner::LevelFail(engine::Engine& engine) {
    Raise<EventTypes::LevelFail>(engine);
}
void EventRunner::LevelSuccess(engine::Engine& engine) {
    Raise<EventTypes::LevelSuccess>(engine);
}
void EventRunner::LevelRestart(engine::Engine& engine) {
    // The sweep runs first here, as on LevelFinish. Automatic listeners of this event still get
    // the current raise, but not the next unless they register again.
    Raise<EventTypes::LevelRestart>(engine);
}
void EventRunner::LevelFinish(engine::Engine& engine) {
    Raise<EventTypes::LevelFinish>(engine);
}

void EventRunner::ChangeVibMode(engine::Engine& engine, bool vibModeOn) {
    BoolArgs args(vibModeOn);
    Raise<EventTypes::VibrationChange>(engine, args);
}

void EventRunner::LoadSceneStart(engine::Engine& engine, bool levelFinish) {
    BoolArgs args(levelFinish);
    Raise<EventTypes::LoadSceneStart>(engine, args);
}

void EventRunner::LoadSceneFinish(engine::Engine& engine) {
    Raise<EventTypes::LoadSceneFinish>(engine);
}

void EventRunner::Stationary(engine::Engine& engine, Vector3Args& args) {
    // Callbacks registered on EventTypes::OnStationary are not reached, since the channel keeps
    // its own list.
    MainManager::Instance(engine).EventManager().RunOnStationary(&args);
}

void EventRunner::HoldStart(engine::Engine& engine, Vector3Args& args) {
    Raise<EventTypes::OnHoldStart>(engine, args);
}
void EventRunner::HoldFinish(engine::Engine& engine, Vector3Args& args) {
    Raise<EventTypes::OnHoldFinish>(engine, args);
}
void EventRunner::OnGirlUpgraded(engine::Engine& engine) {
    Raise<EventTypes::OnGirlUpgraded>(engine);
}
void EventRunner::OnIncomeUpgraded(engine::Engine& engine) {
    Raise<EventTypes::OnIncomeUpgraded>(engine);
}
void EventRunner::OnAreaUpgraded(engine::Engine& engine) {
    Raise<EventTypes::OnAreaUpgraded>(engine);
}
void EventRunner::IncomeSignal(engine::Engine& engine, FloatArgs& args) {
    // Listeners share the caller's record: if one doubles a value of 2, later listeners and the
    // caller read 4.
    Raise<EventTypes::IncomeSignal>(engine, args);
}
void EventRunner::OnDoubleTapStart(engine::Engine& engine) {
    Raise<EventTypes::OnDoubleTapStart>(engine);
}
void EventRunner::OnDoubleTapEnd(engine::Engine& engine) {
    Raise<EventTypes::OnDoubleTapEnd>(engine);
}

}  // namespace VX::Managers::Events
