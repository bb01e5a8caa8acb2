// What the floor earns at one income signal, summed over its dancers.
#pragma once

class Level;

namespace Game {

class IncomeController;

/// Every active dancer's earning at the income line's value with its level and dance; with the
/// boost's multiplier when `boosted`, else without it. 0 for a level without dancers.
float FloorIncome(const Level& level, const IncomeController& line, bool boosted);

}  // namespace Game
