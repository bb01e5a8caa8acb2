// The painter's pixels are ARGB words; a canvas takes R, G, B, A bytes, which on the
// little-endian machine that WebAssembly is are ABGR words: red and blue trade places.
#include "engine/render/web/CanvasRenderer.h"

#include <cstddef>

#include "engine/core/Services.h"
#include "engine/platform/web/WebPage.h"
#include "engine/ui/UserInterface.h"

namespace engine {

CanvasRenderer::CanvasRenderer(WebPage& page, TextCache& texts) : page(page), texts(texts) {}

void CanvasRenderer::Render(Services& services) {
    if (page.IsHidden()) {
        return;
    }
    const glm::ivec2 canvas(services.ui.GetScreen().Size());
    frame.Draw(services, PainterFor(page.ImageSize(), canvas));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::uint32_t pixel = drawn[i];
        shown[i] =
            0xFF000000u | (pixel & 0x0000FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
    }
    page.Show(shown.data());
    ++framesPresented;
}

SoftwarePainter& CanvasRenderer::PainterFor(glm::ivec2 size, glm::ivec2 canvas) {
    if (!painter || size != imageSize || painter->Size() != canvas) {
        imageSize = size;
        const std::size_t count =
            static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
        drawn.assign(count, 0);
        shown.assign(count, 0);
        painter = std::make_unique<SoftwarePainter>(
            PixelSurface{drawn.data(), size.x, size.y, size.x * 4}, texts);
        painter->SetCanvas(canvas);
    }
    return *painter;
}

}  // namespace engine
