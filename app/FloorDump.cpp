// The crowd as the dump shows it; null while no level with a crowd runs.
#include "app/FloorDump.h"

#include "engine/core/Engine.h"
#include "game/SpactatorController.h"

namespace danceclub {
namespace {

nlohmann::json SpectatorsMember(engine::Engine& engine) {
    const auto* crowd = engine.FindFirstActive<Game::SpactatorController>();
    if (!crowd) {
        return nullptr;
    }
    return {{"filled", crowd->FilledCount()}, {"places", crowd->PlaceCount()}};
}

}  // namespace

void AddFloorMembers(StateDump& dump) {
    dump.Add("spectators", SpectatorsMember);
}

}  // namespace danceclub
