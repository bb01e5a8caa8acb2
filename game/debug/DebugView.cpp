// The display settings live in the engine's store of singletons, one set per engine.
#include "game/debug/DebugView.h"

#include "engine/runtime/Engine.h"

namespace Game::DebugView {
namespace {

struct Settings {
    bool showPoints = false;
};

}  // namespace

bool ShowPoints(engine::Engine& engine) {
    return engine.Locals().Get<Settings>().showPoints;
}

void SetShowPoints(engine::Engine& engine, bool shown) {
    engine.Locals().Get<Settings>().showPoints = shown;
}

}  // namespace Game::DebugView
