// The search for three dancers of one level to merge, kept by level between changes
// of the floor so that the buttons' many asks stay cheap.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "game/floor/DanceSync.h"
#include "game/floor/MergeData.h"

namespace Game {

class MergeSearch {
  public:
    /// The earliest-placed dancer below the top level whose level two others share, with
    /// those two; fewer than three dancers when there is no such triple.
    MergeData Find(const Lineup& dancers) const;
    /// A dancer came, went or was given a level: the triples are looked for afresh.
    void Changed() { levelsKnown = false; }

  private:
    /// A dancer by its place in the lineup when the levels were last sorted.
    struct Placed {
        std::size_t order;
        engine::Ref<Dancer> dancer;
    };
    /// The dancers below the top level by level, each in placement order, as of the last
    /// change; one destroyed since is passed over when read.
    const std::map<int, std::vector<Placed>>& ByLevel(const Lineup& dancers) const;

    mutable std::map<int, std::vector<Placed>> byLevel;
    mutable bool levelsKnown = false;
};

}  // namespace Game
