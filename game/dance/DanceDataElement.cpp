// The data fields of one dance.
#include "game/dance/DanceDataElement.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/Fields.h"

namespace Game {

// Binds each member to its data key; keys are spelled exactly like the members, so incomeValue
// starts in lower case while the others start in upper case.
void DanceDataElement::Describe(engine::Fields& fields) {
    fields.Add("incomeValue", incomeValue);
    fields.Add("Dance", Dance);
    fields.Add("DanceName", DanceName);
    fields.Add("DancePrice", DancePrice);
    fields.Add("Icon", Icon);
    fields.Add("DanceSpeedMultiplier", DanceSpeedMultiplier);
    fields.Add("DanceMusic", DanceMusic);
    fields.Add("Cycle", Cycle);
}

}  // namespace Game
