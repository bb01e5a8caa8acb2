// The level record's data fields.
#include "game/economy/UpgradeLevel.h"

#include "engine/data/Fields.h"

void UpgradeLevel::Describe(engine::Fields& fields) {
    fields.Add("cost", cost);
    fields.Add("multiplier", multiplier);
}
