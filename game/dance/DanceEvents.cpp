// The game's raiser, on the hub's bus like the framework's.
#include "game/dance/DanceEvents.h"

#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace Game {

using VX::Managers::Events::EventTypes;

void EventRunner::ChangeDance(engine::Engine& engine, DanceArgs& args) {
    VX::Managers::MainManager::Instance(engine).EventManager().Raise<EventTypes::ChangeDance>(args);
}

}  // namespace Game
