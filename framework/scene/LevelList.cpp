// The level order's stored form and its arithmetic. The stored text is the only
// record of the order across runs, so reading it never throws: a text that is not
// a LevelList reads as none and the caller rebuilds it.
#include "framework/scene/LevelList.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/utility/ListExtension.h"

namespace VX::Managers::Scene {
namespace {

int NonNegativeRemainder(long long value, long long divisor) {
    const long long remainder = value % divisor;
    return static_cast<int>(remainder < 0 ? remainder + divisor : remainder);
}

}  // namespace

LevelList LevelList::Ordered(int count) {
    LevelList list;
    for (int level = 0; level < count; ++level) {
        list.levels.push_back(level);
    }
    return list;
}

std::optional<LevelList> LevelList::FromJson(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("levels") || !json["levels"].is_array()) {
        return std::nullopt;
    }
    LevelList list;
    for (const nlohmann::json& level : json["levels"]) {
        if (!level.is_number_integer()) {
            return std::nullopt;
        }
        const auto value = level.get<long long>();
        if (value < INT32_MIN || value > INT32_MAX) {
            return std::nullopt;
        }
        list.levels.push_back(static_cast<int>(value));
    }
    return list;
}

std::string LevelList::ToJson() const {
    return nlohmann::json{{"levels", levels}}.dump();
}

std::optional<LevelList> LevelList::Load(const engine::PreferenceStore& store) {
    if (!store.HasKey("LevelList")) {
        return std::nullopt;
    }
    auto stored = FromJson(store.GetString("LevelList"));
    if (!stored || stored->levels.empty()) {
        // Without a readable order no level could be chosen again; the caller rebuilds it.
        engine::Log::Warning("\"LevelList\" does not hold a level order; it is rebuilt");
        return std::nullopt;
    }
    return stored;
}

void LevelList::Save(engine::PreferenceStore& store) const {
    store.SetString("LevelList", ToJson());
}

int LevelList::Choose(int levelId, int levelCount) const {
    if (levels.empty() || levelCount <= 0) {
        throw std::logic_error("LevelList: no level to choose from (order of " +
                               std::to_string(levels.size()) + ", catalogue of " +
                               std::to_string(levelCount) + ")");
    }
    const int position = NonNegativeRemainder(levelId, static_cast<long long>(levels.size()));
    return NonNegativeRemainder(levels[position], levelCount);
}

bool LevelList::StartsNextOrder(int levelId, int orderCount, int totalLevelCount) {
    if (levelId == orderCount) {
        return true;
    }
    // An empty order has no blocks to count; the caller rebuilds it first.
    return orderCount > 0 && levelId >= 1 &&
           (static_cast<long long>(levelId) - totalLevelCount) % orderCount == 0;
}

LevelList LevelList::NextOrder(int totalLevelCount, int tutorialLevelCount, bool shuffle,
                               engine::Random& random) {
    LevelList list = Ordered(totalLevelCount);
    const auto tutorials = std::min<std::size_t>(
        list.levels.size(), static_cast<std::size_t>(std::max(tutorialLevelCount, 0)));
    list.levels.erase(list.levels.begin(), list.levels.begin() + static_cast<long>(tutorials));
    if (shuffle) {
        Extensions::ListExtension::Shuffle(list.levels, random);
    }
    return list;
}

}  // namespace VX::Managers::Scene
