// What draws a frame once the engine has stepped it: the window's renderer, or none
// in a headless run.
#pragma once

namespace engine {

struct Services;

class Renderer {
  public:
    Renderer() = default;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The frame's last step, after the preference write.
    virtual void Render(Services& services) = 0;
};

}  // namespace engine
