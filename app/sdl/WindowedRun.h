// What a run in a window adds to the engine: the window and its renderer, the
// sound device and the gamepad's rumble.
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace danceclub {

/// The window, with the engine drawing into it, playing through the audio device and
/// rumbling the first gamepad; null, after one info line, when no display opens. A missing
/// audio device or gamepad support costs one info line and leaves the silent output. The
/// window must outlive the engine's renderer: destroy the engine first. `renderer` is the
/// command line's choice of painter, empty for none.
std::unique_ptr<engine::Window> OpenWindowedRun(engine::Engine& engine,
                                                std::string_view renderer = {});

}  // namespace danceclub
