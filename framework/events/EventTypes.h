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

#include "engine/data/EnumNames.h"

namespace VX::Managers::Events {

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

inline constexpr std::size_t EventTypesCount = 28;

namespace detail {
// Indexed by enumerator value.
inline constexpr std::array<std::string_view, EventTypesCount> eventTypesNames{
    "LevelStart",       "LevelFail",        "LevelSuccess",     "LevelFinish",     "LevelRestart",
    "LoadSceneStart",   "LoadSceneFinish",  "ProgressChange",   "VibrationChange", "CurrencyEarned",
    "CurrencySpent",    "BoughtItem",       "LevelLoaded",      "OnStationary",    "OnHoldStart",
    "OnHoldFinish",     "OnPause",          "OnResume",         "OnRestartClick",  "OnGirlUpgraded",
    "OnIncomeUpgraded", "OnAreaUpgraded",   "RequestNewDancer", "RequestMerge",    "IncomeSignal",
    "ChangeDance",      "OnDoubleTapStart", "OnDoubleTapEnd",
};
}  // namespace detail

/// The position of an event in per-event tables; throws std::out_of_range for a value that names
/// no event (e.g. a bad cast from data).
constexpr std::size_t EventTypesIndex(EventTypes eventType) {
    const auto index = static_cast<std::int32_t>(eventType);
    if (index < 0 || static_cast<std::size_t>(index) >= EventTypesCount) {
        throw std::out_of_range("EventTypes value out of range");
    }
    return static_cast<std::size_t>(index);
}

/// The enumerator's name, e.g. "LevelStart".
constexpr std::string_view EventTypesName(EventTypes eventType) {
    return detail::eventTypesNames[EventTypesIndex(eventType)];
}

/// The event with this exact enumerator name, or nothing.
constexpr std::optional<EventTypes> EventTypesFromName(std::string_view name) {
    for (std::size_t index = 0; index < EventTypesCount; ++index) {
        if (detail::eventTypesNames[index] == name) {
            return static_cast<EventTypes>(index);
        }
    }
    return std::nullopt;
}

}  // namespace VX::Managers::Events

/// Components read an event field from data by its enumerator name, as the table above gives it.
template <>
struct engine::EnumNames<VX::Managers::Events::EventTypes> {
    static constexpr auto entries = [] {
        using VX::Managers::Events::EventTypes;
        std::array<std::pair<std::string_view, EventTypes>, VX::Managers::Events::EventTypesCount>
            named{};
        for (std::size_t index = 0; index < named.size(); ++index) {
            named[index] = {VX::Managers::Events::detail::eventTypesNames[index],
                            static_cast<EventTypes>(index)};
        }
        return named;
    }();
};
