// The dance list asset.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "game/dance/DanceDataElement.h"

namespace Game {

class DanceData : public engine::Asset {
  public:
    std::vector<DanceDataElement> Dances;

    /// The first entry for `dance`, or null.
    DanceDataElement* GetDanceData(Game::Dances dance);

    void Describe(engine::Fields& fields) override;
};

}  // namespace Game
