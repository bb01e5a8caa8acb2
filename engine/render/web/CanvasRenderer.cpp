// The software painter's ARGB words go to the canvas as R, G, B, A bytes (ABGR words on
// WebAssembly's little-endian machine). A lost WebGL context draws nothing until the page
// gives it back; then every object of the painter is made again and the frame drawn whole.
#include "engine/render/web/CanvasRenderer.h"

#include <cstddef>
#include <string>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/web/WebPage.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

// The same selector creates the context and adds and removes its callbacks, so the destructor
// clears the handlers that OpenGl set.
constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(int, web_software_asked, (), {
    return new URLSearchParams(location.search).get("renderer") === "software" ? 1 : 0;
});
// clang-format on

}  // namespace

CanvasRenderer::CanvasRenderer(WebPage& page) : page(page) {
    if (web_software_asked()) {
        Log::Info("web: drawn by the software painter, as the address asks");
    } else if (OpenGl()) {
        Log::Info(std::string("web: drawn by the GPU painter (") +
                  reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
    }
}

CanvasRenderer::~CanvasRenderer() {
    // The callbacks go first because they hold a pointer to this object. The painter goes next,
    // while the context its GL objects belong to still exists, and the context last.
    if (context) {
        emscripten_set_webglcontextlost_callback(kCanvas, nullptr, false, nullptr);
        emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, false, nullptr);
        gpu.reset();
        emscripten_webgl_destroy_context(context);
    }
}

bool CanvasRenderer::OpenGl() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    // The shown frame stays what the canvas holds, for a frame left undrawn and for a copy
    // of the canvas as an image (drawImage) alike.
    attributes.preserveDrawingBuffer = true;
    context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Failure comes back as zero or a negative code. It is stored as 0, since the destructor takes
    // any other value for a live context.
    if (context <= 0) {
        context = 0;
        Log::Info("web: no WebGL 2 context: drawn by the software painter");
        return false;
    }
    // The painter's constructor makes GL calls, which need a current context.
    emscripten_webgl_make_context_current(context);
    try {
        gpu = std::make_unique<gl::GlPainter>();
    } catch (const gl::GlError& error) {
        Log::Info(std::string("web: WebGL 2 cannot draw (") + error.what() +
                  "): drawn by the software painter");
        emscripten_webgl_destroy_context(context);
        context = 0;
        return false;
    }
    // Set only once the painter exists, because HandleContextRestored uses gpu without testing it.
    emscripten_set_webglcontextlost_callback(kCanvas, this, false, HandleContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, false, HandleContextRestored);
    return true;
}

int CanvasRenderer::HandleContextLost(int, const void*, void* data) {
    static_cast<CanvasRenderer*>(data)->contextLost = true;
    // Handled: the page wants the context back.
    return EM_TRUE;
}

int CanvasRenderer::HandleContextRestored(int, const void*, void* data) {
    auto& renderer = *static_cast<CanvasRenderer*>(data);
    emscripten_webgl_make_context_current(renderer.context);
    // contextLost is cleared only after Rebuild succeeds. If it throws, the flag stays true and
    // Render goes on skipping frames.
    try {
        renderer.gpu->Rebuild();
        renderer.contextLost = false;
        renderer.mustDraw = true;
        Log::Info("web: the WebGL context is back");
    } catch (const gl::GlError& error) {
        Log::Error(std::string("web: the WebGL context came back unable to draw: ") + error.what());
    }
    return EM_TRUE;
}

void CanvasRenderer::Render(Services& services) {
    // These frames are not recorded and add to neither counter.
    if (page.IsHidden() || contextLost) {
        return;
    }
    const glm::ivec2 canvas(services.ui.GetScreen().Size());
    const bool resized = page.ImageSize() != imageSize;
    // Record stands first so that it runs for every visible frame; after mustDraw or resized, the
    // short circuit could skip it.
    if (!frame.Record(services, canvas) && !mustDraw && !resized) {
        ++framesUnchanged;
        return;
    }
    mustDraw = false;
    if (gpu) {
        // Only the GPU path stores the size here. The software path leaves that to PainterFor,
        // which compares against the old size to know when its buffers must be made again.
        imageSize = page.ImageSize();
        gpu->Begin(imageSize, canvas);
        frame.Paint(*gpu);
        gpu->Finish();
        gpu->Present(glm::ivec2(0));
    } else {
        DrawImage(canvas);
    }
    ++framesPresented;
}

void CanvasRenderer::DrawImage(glm::ivec2 canvas) {
    // PainterFor may resize both buffers, so it has to run before the loop; it always gives them
    // the same length.
    frame.Paint(PainterFor(page.ImageSize(), canvas));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::uint32_t pixel = drawn[i];
        // Red and blue change places, green stays and alpha is forced to opaque: 0x80112233
        // becomes 0xFF332211, which lies in memory as the bytes 11 22 33 FF.
        shown[i] =
            0xFF000000u | (pixel & 0x0000FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
    }
    page.Show(shown.data());
}

bool CanvasRenderer::DrawScreenshot(Services& services, glm::ivec2 size, PixelCopy& copy) {
    if (!gpu || contextLost) {
        return false;
    }
    gl::DrawAndRead(*gpu, services, size, copy);
    // The screenshot used the same painter at a size of its own, so the next frame is drawn even
    // if nothing in it changed.
    mustDraw = true;
    return true;
}

RenderCounts CanvasRenderer::Counts() const {
    return {gpu ? "gpu" : "software", framesPresented, framesUnchanged, gpu ? gpu->DrawCalls() : 0};
}

SoftwarePainter& CanvasRenderer::PainterFor(glm::ivec2 size, glm::ivec2 canvas) {
    // A new canvas size alone also makes a new painter, even when the image keeps its size.
    if (!painter || size != imageSize || painter->Size() != canvas) {
        imageSize = size;
        // Each side is widened before multiplying, so the product is not computed in int.
        const std::size_t count =
            static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
        // Assigning may move the pixels, which leaves the old painter pointing at freed memory; it
        // must not draw again before it is replaced below.
        drawn.assign(count, 0);
        shown.assign(count, 0);
        // The pitch is in bytes, four to a pixel: a row 800 pixels wide takes 3200.
        painter = std::make_unique<SoftwarePainter>(
            PixelSurface{drawn.data(), size.x, size.y, size.x * 4});
        painter->SetCanvas(canvas);
    }
    return *painter;
}

}  // namespace engine
