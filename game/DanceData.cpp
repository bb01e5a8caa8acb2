// Placeholder until the dance floor lands.
#include "game/DanceData.h"
#include "game/DanceEvents.h"

#include "engine/data/Fields.h"
namespace Game {
// Looking up a dance gives null and its name is an empty view, whatever value is passed;
// describing adds no fields and the two raisers send nothing.
DanceDataElement* DanceData::GetDanceData(Game::Dances) {
    return nullptr;
}
void DanceData::Describe(engine::Fields&) {}
void DanceDataElement::Describe(engine::Fields&) {}
std::string_view DancesName(Dances) {
    return {};
}
void EventRunner::RequestNewDancer(RequestDancerArgs&) {}
void EventRunner::ChangeDance(DanceArgs&) {}
}  // namespace Game
