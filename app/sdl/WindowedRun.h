// What a run in a window adds to the engine: the window and its renderer, the
// sound device and the gamepad's rumble.
#pragma once

#include <memory>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace danceclub {

/// The window, with the engine drawing into it, playing through the audio device and
/// rumbling the first gamepad; null, after one info line, when no display opens. A missing
/// audio device or gamepad support costs one info line and leaves the silent output. The
/// window must outlive the engine's renderer: destroy the engine first.
std::unique_ptr<engine::Window> OpenWindowedRun(engine::Engine& engine);

}  // namespace danceclub
