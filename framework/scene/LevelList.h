// The stored order of levels ("LevelList"): level numbers in play order, kept
// as the compact JSON {"levels":[...]}, and the rules that walk it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
class Random;
}  // namespace engine

namespace VX::Managers::Scene {

class LevelList {
  public:
    std::vector<int> levels;

    /// 0, 1, ..., count - 1.
    static LevelList Ordered(int count);
    /// The order read from its stored text; none when the text is not a LevelList.
    static std::optional<LevelList> FromJson(std::string_view text);
    std::string ToJson() const;
    /// The order stored under "LevelList"; none when the key is absent, and none with a
    /// warning when its text is not a LevelList or holds no level.
    static std::optional<LevelList> Load(const engine::PreferenceStore& store);
    /// Writes the order under "LevelList".
    void Save(engine::PreferenceStore& store) const;

    /// The level number for counter `levelId` among `levelCount` levels:
    /// levels[levelId mod n] mod levelCount, remainders taken non-negative.
    /// Throws std::logic_error when the order or the catalogue is empty.
    int Choose(int levelId, int levelCount) const;

    /// Whether a success that made the counter `levelId` starts a new block of the order
    /// (`orderCount` entries long) among `totalLevelCount` levels.
    static bool StartsNextOrder(int levelId, int orderCount, int totalLevelCount);
    /// The looped levels: all but the first `tutorialLevelCount`, shuffled with `random` if
    /// asked.
    static LevelList NextOrder(int totalLevelCount, int tutorialLevelCount, bool shuffle,
                               engine::Random& random);
};

}  // namespace VX::Managers::Scene
