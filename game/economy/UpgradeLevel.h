// One level of an upgradable property: what reaching it costs and how much it
// multiplies the property's base value.
#pragma once

namespace engine {
class Fields;
}

struct UpgradeLevel {
    /// Price of reaching this level.
    float cost = 0;
    /// Factor applied to the base value at this level.
    float multiplier = 1;

    void Describe(engine::Fields& fields);
};
