// Draws each frame into the game's window: the background, then (through
// DrawFrame) what the frame shows, then presents it. A hidden window draws nothing.
#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class Window;

class WindowRenderer : public Renderer {
  public:
    /// The window must outlive this.
    explicit WindowRenderer(Window& window) : window(window) {}

    void Render(Engine& engine) override;
    /// Frames shown in the window so far.
    std::uint64_t FramesPresented() const { return framesPresented; }

  private:
    /// The one drawing step: clears the canvas to the club's background colour and presents.
    void DrawFrame(Engine& engine);

    Window& window;
    std::uint64_t framesPresented = 0;
};

}  // namespace engine
