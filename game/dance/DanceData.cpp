// Lookup in the dance list.
#include "game/dance/DanceData.h"

#include "engine/data/Fields.h"

namespace Game {

// Scans from the front and returns a pointer into the vector itself, so a later duplicate is not
// reached and resizing the list can invalidate the result.
DanceDataElement* DanceData::GetDanceData(Game::Dances dance) {
    for (DanceDataElement& entry : Dances) {
        if (entry.Dance == dance) {
            return &entry;
        }
    }
    return nullptr;
}

void DanceData::Describe(engine::Fields& fields) {
    fields.Add("Dances", Dances);
}

}  // namespace Game
