// The events the game raises on the bus, with their names: data files name an
// event by its enumerator name, so the names are part of the data format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/base/EnumNames.h"

namespace VX::Managers::Events {

// The value of an event doubles as its table position, so the enumerators must run from 0 without
// gaps, here 0 to 27. EventTypesIndex compares the raw value with the number of events, and a gap
// would make it reject the highest ones. A new event takes the next free number and needs its own
// case in EnumNameOf.
enum class EventTypes : std::int32_t {
    LevelStart = 0,
    LevelFail = 1,
    LevelSuccess = 2,
    LevelFinish = 3,
    LevelRestart = 4,
    LoadSceneStart = 5,
    LoadSceneFinish = 6,
    ProgressChange = 7,
    VibrationChange = 8,
    CurrencyEarned = 9,
    CurrencySpent = 10,
    BoughtItem = 11,
    LevelLoaded = 12,
    OnStationary = 13,
    OnHoldStart = 14,
    OnHoldFinish = 15,
    OnPause = 16,
    OnResume = 17,
    OnRestartClick = 18,
    OnGirlUpgraded = 19,
    OnIncomeUpgraded = 20,
    OnAreaUpgraded = 21,
    RequestNewDancer = 22,
    RequestMerge = 23,
    IncomeSignal = 24,
    ChangeDance = 25,
    OnDoubleTapStart = 26,
    OnDoubleTapEnd = 27,
};

// The views point at string literals, so they stay valid for the whole run. Having no default case
// lets the compiler warn about an enumerator that was added without a name.
constexpr std::string_view EnumNameOf(EventTypes eventType) {
    switch (eventType) {
        case EventTypes::LevelStart:
            return "LevelStart";
        case EventTypes::LevelFail:
            return "LevelFail";
        case EventTypes::LevelSuccess:
            return "LevelSuccess";
        case EventTypes::LevelFinish:
            return "LevelFinish";
        case EventTypes::LevelRestart:
            return "LevelRestart";
        case EventTypes::LoadSceneStart:
            return "LoadSceneStart";
        case EventTypes::LoadSceneFinish:
            return "LoadSceneFinish";
        case EventTypes::ProgressChange:
            return "ProgressChange";
        case EventTypes::VibrationChange:
            return "VibrationChange";
        case EventTypes::CurrencyEarned:
            return "CurrencyEarned";
        case EventTypes::CurrencySpent:
            return "CurrencySpent";
        case EventTypes::BoughtItem:
            return "BoughtItem";
        case EventTypes::LevelLoaded:
            return "LevelLoaded";
        case EventTypes::OnStationary:
            return "OnStationary";
        case EventTypes::OnHoldStart:
            return "OnHoldStart";
        case EventTypes::OnHoldFinish:
            return "OnHoldFinish";
        case EventTypes::OnPause:
            return "OnPause";
        case EventTypes::OnResume:
            return "OnResume";
        case EventTypes::OnRestartClick:
            return "OnRestartClick";
        case EventTypes::OnGirlUpgraded:
            return "OnGirlUpgraded";
        case EventTypes::OnIncomeUpgraded:
            return "OnIncomeUpgraded";
        case EventTypes::OnAreaUpgraded:
            return "OnAreaUpgraded";
        case EventTypes::RequestNewDancer:
            return "RequestNewDancer";
        case EventTypes::RequestMerge:
            return "RequestMerge";
        case EventTypes::IncomeSignal:
            return "IncomeSignal";
        case EventTypes::ChangeDance:
            return "ChangeDance";
        case EventTypes::OnDoubleTapStart:
            return "OnDoubleTapStart";
        case EventTypes::OnDoubleTapEnd:
            return "OnDoubleTapEnd";
    }
    // Reached only by a value that names no enumerator, such as 28 cast to EventTypes; the empty
    // view marks it as nameless.
    return {};
}

// Worked out at compile time from the enumeration itself, so tables sized by it grow when an event
// is added.
inline constexpr std::size_t EventTypesCount = engine::EnumCount<EventTypes>();

/// The position of an event in per-event tables; throws std::out_of_range for a value that names
/// no event (e.g. a bad cast from data).
constexpr std::size_t EventTypesIndex(EventTypes eventType) {
    // Kept signed so that a value such as -1 is caught below zero, before the cast to std::size_t
    // would wrap it to a huge number.
    const auto index = static_cast<std::int32_t>(eventType);
    if (index < 0 || static_cast<std::size_t>(index) >= EventTypesCount) {
        // When evaluated at compile time, reaching this throw is a compile error instead of an
        // exception.
        throw std::out_of_range("EventTypes value out of range");
    }
    return static_cast<std::size_t>(index);
}

/// The enumerator's name, e.g. "LevelStart".
constexpr std::string_view EventTypesName(EventTypes eventType) {
    // Going through EventTypesIndex first makes a bad value throw, where EnumNameOf alone would
    // return an empty name.
    return EnumNameOf(engine::EnumValues<EventTypes>()[EventTypesIndex(eventType)]);
}

/// The event with this exact enumerator name, or nothing.
constexpr std::optional<EventTypes> EventTypesFromName(std::string_view name) {
    // The reverse of EventTypesName: "LevelFail" gives the event at position 1. An unknown name
    // does not throw, so callers must test the result before using it.
    return engine::EnumFromName<EventTypes>(name);
}

}  // namespace VX::Managers::Events
