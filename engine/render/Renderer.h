// What draws a frame once the engine has stepped it: the window's renderer, or none
// in a headless run.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/render/Painter.h"

namespace engine {

struct Services;

/// What a renderer has done, for the state dump.
struct RenderCounts {
    /// "gpu" or "software".
    const char* painter = "software";
    std::uint64_t framesPresented = 0;
    /// Frames that showed nothing new, so nothing was drawn.
    std::uint64_t framesUnchanged = 0;
    /// In the last drawn frame; 0 for a painter that makes none.
    int drawCalls = 0;
};

class Renderer {
  public:
    Renderer() = default;
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The frame's last step, after the preference write.
    virtual void Render(Services& services) = 0;
    /// The screen as this renderer draws it, at `size`, read back into `copy`; false for one
    /// that draws in memory, whose screenshot the software painter draws the same.
    virtual bool DrawScreenshot(Services& /*services*/, glm::ivec2 /*size*/, PixelCopy& /*copy*/) {
        return false;
    }
    virtual RenderCounts Counts() const { return {}; }
};

}  // namespace engine
