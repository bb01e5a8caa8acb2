// Placement order alone decides which triple merges: neither the lowest nor the
// highest level is preferred.
#include "game/floor/MergeSearch.h"

#include "game/floor/Dancer.h"

namespace Game {

MergeData MergeSearch::Find(const Lineup& dancers) const {
    MergeData result;
    std::size_t earliest = dancers.size();
    for (const auto& [level, placed] : ByLevel(dancers)) {
        // The level's first anchor that two others join: the one placed first, unless the same
        // dancer stands in the list twice.
        for (const Placed& anchor : placed) {
            if (anchor.order >= earliest) {
                break;
            }
            if (!anchor.dancer) {
                continue;
            }
            std::vector<engine::Ref<Dancer>> triple{anchor.dancer};
            for (const Placed& other : placed) {
                if (other.dancer && other.dancer != anchor.dancer) {
                    triple.push_back(other.dancer);
                    if (triple.size() == 3) {
                        break;
                    }
                }
            }
            if (triple.size() == 3) {
                result.mergedDancers = std::move(triple);
                earliest = anchor.order;
                break;
            }
        }
    }
    return result;
}

const std::map<int, std::vector<MergeSearch::Placed>>& MergeSearch::ByLevel(
    const Lineup& dancers) const {
    if (levelsKnown) {
        return byLevel;
    }
    levelsKnown = true;
    byLevel.clear();
    for (std::size_t order = 0; order < dancers.size(); ++order) {
        const Dancer* dancer = dancers[order].Get();
        // Top-level dancers have no next level to merge into; a destroyed one merges with none.
        if (dancer && dancer->DancerLevel() < Dancer::topLevel) {
            byLevel[dancer->DancerLevel()].push_back({order, dancers[order]});
        }
    }
    return byLevel;
}

}  // namespace Game
