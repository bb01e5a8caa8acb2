// A fresh surface and frame renderer each time: screenshots are rare, and keeping
// them would hold a full-screen image for the whole run.
#include "engine/render/Screenshot.h"

#include "engine/core/Services.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UserInterface.h"

namespace engine {

void SaveScreenshot(Services& services, Renderer* renderer, const std::filesystem::path& file) {
    const glm::ivec2 size(services.ui.GetScreen().Size());
    OffscreenSurface surface(size);
    PixelCopy read;
    if (renderer && renderer->DrawScreenshot(services, size, read)) {
        surface.GetPainter().RestorePixels(read);
    } else {
        FrameRenderer frame;
        frame.Draw(services, surface.GetPainter());
    }
    surface.SavePng(file);
}

}  // namespace engine
