// Which record each event carries, known at compile time, so that a typed raise or
// listener naming the wrong record for its event does not compile.
#pragma once

#include <concepts>
#include <type_traits>

#include "framework/events/EventArgs.h"
#include "framework/events/EventTypes.h"

namespace VX::Managers::Events {

/// The record of an event raised without one: its raisers pass nothing, its listeners take nothing.
struct NoRecord {};

/// Gives `Type`, the record of `eventType`. Left undefined, so an event without a record named here
/// cannot be used in the typed forms. The game names the records of RequestNewDancer and
/// ChangeDance next to their types, as the framework does not know them.
template <EventTypes eventType>
struct EventRecord;

template <EventTypes eventType>
using RecordOf = typename EventRecord<eventType>::Type;

/// The base of every EventRecord: `Record` is the event's record.
template <class Record>
struct Carries {
    using Type = Record;
};

/// True when a handler parameter of type `Param` takes `Record`: by reference, or by pointer
/// (which also accepts an untyped raise that passes no record).
template <class Param, class Record>
concept TakesRecord = !std::same_as<Record, NoRecord> &&
                      (std::same_as<Param, Record&> || std::same_as<Param, const Record&> ||
                       std::same_as<Param, Record*> || std::same_as<Param, const Record*>);

/// True when a handler with parameters `Params` may listen to `eventType`: it takes nothing, or
/// the event's record.
template <EventTypes eventType, class... Params>
concept HandlerOf = sizeof...(Params) == 0 ||
                    (sizeof...(Params) == 1 && (TakesRecord<Params, RecordOf<eventType>> && ...));

template <>
struct EventRecord<EventTypes::LevelStart> : Carries<IntArgs> {};
template <>
struct EventRecord<EventTypes::LevelFail> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::LevelSuccess> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::LevelFinish> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::LevelRestart> : Carries<NoRecord> {};
/// True when the load follows a finished level.
template <>
struct EventRecord<EventTypes::LoadSceneStart> : Carries<BoolArgs> {};
template <>
struct EventRecord<EventTypes::LoadSceneFinish> : Carries<NoRecord> {};
/// Nothing raises it.
template <>
struct EventRecord<EventTypes::ProgressChange> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::VibrationChange> : Carries<BoolArgs> {};
template <>
struct EventRecord<EventTypes::CurrencyEarned> : Carries<CurrencyArgs> {};
template <>
struct EventRecord<EventTypes::CurrencySpent> : Carries<CurrencyArgs> {};
/// Nothing raises it.
template <>
struct EventRecord<EventTypes::BoughtItem> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::LevelLoaded> : Carries<LevelLoadedArgs> {};
/// As the stationary channel, which is separate from this event.
template <>
struct EventRecord<EventTypes::OnStationary> : Carries<Vector3Args> {};
template <>
struct EventRecord<EventTypes::OnHoldStart> : Carries<Vector3Args> {};
template <>
struct EventRecord<EventTypes::OnHoldFinish> : Carries<Vector3Args> {};
template <>
struct EventRecord<EventTypes::OnPause> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::OnResume> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::OnRestartClick> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::OnGirlUpgraded> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::OnIncomeUpgraded> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::OnAreaUpgraded> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::RequestMerge> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::IncomeSignal> : Carries<FloatArgs> {};
template <>
struct EventRecord<EventTypes::OnDoubleTapStart> : Carries<NoRecord> {};
template <>
struct EventRecord<EventTypes::OnDoubleTapEnd> : Carries<NoRecord> {};

}  // namespace VX::Managers::Events
