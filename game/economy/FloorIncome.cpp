// Summed in placement order, so the total is the same float every time.
#include "game/economy/FloorIncome.h"

#include "game/economy/IncomeController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"

namespace Game {

float FloorIncome(const Level& level, const IncomeController& line, bool boosted) {
    if (!level.DancerController) {
        return 0.0f;
    }
    float total = 0.0f;
    for (const engine::Ref<Dancer>& dancer : level.DancerController->Dancers()) {
        if (dancer && dancer->IsActiveAndEnabled()) {
            total += boosted ? dancer->EarningAt(line.IncomeValue())
                             : dancer->BaseEarningAt(line.IncomeValue());
        }
    }
    return total;
}

}  // namespace Game
