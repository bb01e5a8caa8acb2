// The result of the search for dancers to merge.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace Game {

class Dancer;

struct MergeData {
    /// The anchor dancer first; exactly three entries make a mergeable triple.
    std::vector<engine::Ref<Dancer>> mergedDancers;
};

}  // namespace Game
