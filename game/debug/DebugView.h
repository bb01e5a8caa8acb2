// What the debug overlay's switches show in the club; they change only the drawing,
// never the game.
#pragma once

namespace Game::DebugView {

/// The dancer points are marked on the floor; off unless the overlay's switch turns it on.
bool ShowPoints();
void SetShowPoints(bool shown);

}  // namespace Game::DebugView
