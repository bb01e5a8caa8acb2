// A fresh surface and frame renderer each time: screenshots are rare, and keeping
// them would hold a full-screen image for the whole run.
#include "engine/render/Screenshot.h"

#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"

namespace engine {

void SaveScreenshot(Engine& engine, const std::filesystem::path& file) {
    OffscreenSurface surface(glm::ivec2(engine.Ui().GetScreen().Size()));
    FrameRenderer frame;
    frame.Draw(engine, surface.GetPainter());
    surface.SavePng(file);
}

}  // namespace engine
