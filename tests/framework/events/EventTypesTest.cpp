// Event names as data files write them, also through the generic enumeration
// reader of data fields, and the guard on bad values.
#include "framework/events/EventTypes.h"

#include "engine/base/EnumNames.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace VX::Managers::Events {
namespace {

// Checks the conversions between event values, names and indexes against a handwritten table of 28
// pairs. Each pair goes both ways, through the EventTypes functions and through the engine's
// generic ones, which must agree. Bad input ends differently by direction: an unknown name gives
// an empty optional, while a value outside 0 to 27 throws.
TEST(EventTypesTest, EveryValueHasItsNameBothWays) {
    // Written out in full: the values and names are a data format, not just this enumeration.
    const std::pair<int, std::string_view> table[] = {
        {0, "LevelStart"},      {1, "LevelFail"},         {2, "LevelSuccess"},
        {3, "LevelFinish"},     {4, "LevelRestart"},      {5, "LoadSceneStart"},
        {6, "LoadSceneFinish"}, {7, "ProgressChange"},    {8, "VibrationChange"},
        {9, "CurrencyEarned"},  {10, "CurrencySpent"},    {11, "BoughtItem"},
        {12, "LevelLoaded"},    {13, "OnStationary"},     {14, "OnHoldStart"},
        {15, "OnHoldFinish"},   {16, "OnPause"},          {17, "OnResume"},
        {18, "OnRestartClick"}, {19, "OnGirlUpgraded"},   {20, "OnIncomeUpgraded"},
        {21, "OnAreaUpgraded"}, {22, "RequestNewDancer"}, {23, "RequestMerge"},
        {24, "IncomeSignal"},   {25, "ChangeDance"},      {26, "OnDoubleTapStart"},
        {27, "OnDoubleTapEnd"},
    };
    // An event added without a row here fails at once, before the loop can pass on an incomplete
    // table.
    ASSERT_EQ(std::size(table), EventTypesCount);
    for (const auto& [value, name] : table) {
        SCOPED_TRACE(name);
        const auto eventType = static_cast<EventTypes>(value);
        EXPECT_EQ(EventTypesName(eventType), name);
        EXPECT_EQ(EventTypesFromName(name), eventType);
        EXPECT_EQ(EventTypesIndex(eventType), static_cast<std::size_t>(value));
        EXPECT_EQ(engine::EnumFromName<EventTypes>(name), eventType);
        EXPECT_EQ(engine::EnumName(eventType), name);
    }
    EXPECT_EQ(EventTypes::LevelFinish, EventTypesFromName("LevelFinish"));
}

TEST(EventTypesTest, UnknownNamesParseToNothing) {
    // Names match exactly: other case, a trailing space, extra letters, an empty text and a number
    // in digits are all refused.
    for (std::string_view name : {"", "levelstart", "LevelStart ", "OnStationaryX", "28"}) {
        EXPECT_EQ(EventTypesFromName(name), std::nullopt) << '"' << name << '"';
        EXPECT_EQ(engine::EnumFromName<EventTypes>(name), std::nullopt) << '"' << name << '"';
    }
}

TEST(EventTypesTest, ValuesOutsideTheEnumerationThrow) {
    // -1 and 28 lie directly outside the valid range, so a bound that is off by one is caught.
    for (int value : {-1, 28, 1000}) {
        EXPECT_THROW(EventTypesName(static_cast<EventTypes>(value)), std::out_of_range) << value;
    }
}

}  // namespace
}  // namespace VX::Managers::Events
