// The game's two raisers, on the hub's bus like the framework's.
#include "game/DanceEvents.h"

#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace Game {

using VX::Managers::Events::EventTypes;

void EventRunner::RequestNewDancer(RequestDancerArgs& args) {
    VX::Managers::MainManager::Instance().EventManager().Raise<EventTypes::RequestNewDancer>(args);
}

void EventRunner::ChangeDance(DanceArgs& args) {
    VX::Managers::MainManager::Instance().EventManager().Raise<EventTypes::ChangeDance>(args);
}

}  // namespace Game
