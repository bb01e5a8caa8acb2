// A fresh surface and frame renderer each time: screenshots are rare, and keeping
// them would hold a full-screen image for the whole run.
#include "engine/render/Screenshot.h"

#include "engine/core/EngineLocals.h"
#include "engine/core/Services.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/ui/UserInterface.h"

namespace engine {

void SaveScreenshot(Services& services, const std::filesystem::path& file) {
    OffscreenSurface surface(glm::ivec2(services.ui.GetScreen().Size()),
                             services.locals.Get<TextCache>());
    FrameRenderer frame;
    frame.Draw(services, surface.GetPainter());
    surface.SavePng(file);
}

}  // namespace engine
