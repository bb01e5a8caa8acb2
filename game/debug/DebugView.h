// What the debug overlay's switches show in the club; they change only the drawing,
// never the game.
#pragma once

namespace engine {
class Engine;
}

namespace Game::DebugView {

/// The dancer points are marked on `engine`'s floor; off unless the overlay's switch turns
/// it on.
bool ShowPoints(engine::Engine& engine);
void SetShowPoints(engine::Engine& engine, bool shown);

}  // namespace Game::DebugView
