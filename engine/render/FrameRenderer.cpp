// The background fills the painter's whole surface, whatever the screen's size.
#include "engine/render/FrameRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shapes.h"

namespace engine {

// Turns one frame into two recordings, the slow layer and everything over it, and then plays them
// into the painter. Record fills both and compares them with the last painted frame; Paint puts
// the layer down first, the rest on top, and remembers what it painted. Paint relies on a Record
// before it. Draw can ignore Record's answer: on a repeated frame Skip swaps two equal recordings,
// so Paint still finds the right layer.
void FrameRenderer::Draw(Services& services, Painter& painter) {
    Record(services, painter.Size());
    Paint(painter);
}

bool FrameRenderer::Record(Services& services, glm::ivec2 size) {
    world.Gather(services, size);
    Painter& layer = slowLayer.Begin(size);
    DrawBackground(services, layer);
    world.DrawSlowLayer(layer);
    rest.Start(size);
    world.DrawRest(rest);
    ui.Draw(services, rest);
    // Until something has been painted there is no frame to match, so the first one always counts
    // as changed.
    if (painted && slowLayer.Unchanged() && rest == paintedRest) {
        slowLayer.Skip();
        return false;
    }
    return true;
}

void FrameRenderer::Paint(Painter& painter) {
    slowLayer.End(painter);
    rest.Replay(painter);
    // Swapping makes this frame's commands the ones the next Record compares with; the old ones
    // are started over there.
    paintedRest.Swap(rest);
    painted = true;
}

void FrameRenderer::DrawBackground(Services& services, Painter& painter) {
    const Camera* camera = Camera::Main(services);
    if (!camera) {
        painter.Clear({0.0f, 0.0f, 0.0f, 1.0f});
        return;
    }
    const Material* material = camera->backgroundMaterial;
    // With only one of the two colours present the flat background colour is used.
    if (material && material->HasColor("_BottomColor") && material->HasColor("_TopColor")) {
        const glm::vec4 bottom = material->GetColor("_BottomColor");
        const glm::vec4 top = material->GetColor("_TopColor");
        // An opaque gradient covers every pixel; a translucent one blends over its bottom colour.
        if (bottom.a < 1.0f || top.a < 1.0f) {
            painter.Clear(bottom);
        }
        Shapes::FillVerticalGradient(painter, {glm::vec2(0.0f), glm::vec2(painter.Size())}, bottom,
                                     top);
        return;
    }
    painter.Clear(camera->backgroundColor);
}

}  // namespace engine
