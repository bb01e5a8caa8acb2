// The painter on the graphics chip: every shape of a frame goes into one vertex buffer,
// drawn in as few calls as the order of clears and layer copies allows, into an image
// of the painter's own, which Present copies to the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace engine {
struct Services;
}  // namespace engine

namespace engine::gl {

/// Round shapes are quads whose fragments test their pixel centre against the true curve,
/// and triangles cover the pixels whose centres they hold, as the software painter's do, so
/// that both draw the same edges.
class GlPainter : public Painter {
  public:
    /// Builds the shaders and buffers in the current context; throws GlError when it cannot.
    explicit GlPainter(TextCache& texts = TextCache::Shared());
    ~GlPainter() override;

    /// Starts a frame in an image of `surface` pixels showing a canvas of `canvas` units.
    void Begin(glm::ivec2 surface, glm::ivec2 canvas);
    /// Draws what the frame asked for into the image.
    void Finish();
    /// Copies the image unscaled into the window's framebuffer with its lower-left corner at
    /// `corner`; what lies outside it is left as it is.
    void Present(glm::ivec2 corner);
    /// The image as ARGB8888 pixels in rows from the top.
    void Read(PixelCopy& copy);
    /// Forgets every object of a context that was lost and makes them again in the current one.
    void Rebuild();

    /// Draw calls of the last finished frame.
    int DrawCalls() const { return lastDrawCalls; }

    glm::ivec2 Size() const override { return canvas; }
    void Clear(const glm::vec4& color) override;
    void FillTriangles(std::span<const PaintVertex> vertices) override;
    void FillRect(const Rect& rect, const glm::vec4& color) override;
    void FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                     int segments) override;
    void FillGlow(glm::vec2 center, float radius, const glm::vec4& color, int segments) override;
    void FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color) override;
    /// Keeps the image in a texture: `copy` holds no pixels, only which keeping it was.
    bool SavePixels(PixelCopy& copy) override;
    bool RestorePixels(const PixelCopy& copy) override;
    void DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                  TextAlignment alignment, const glm::vec4& color) override;

  private:
    /// What the fragment shader does with a vertex's shape coordinates.
    enum Shade : std::uint8_t { Flat, Ellipse, Glow, Rounded, Glyph, Layer };
    struct Vertex {
        glm::vec2 position;
        /// The shape's own coordinates: the unit circle's, a rounded rectangle's in corner
        /// radii from its centre, or a texture's.
        glm::vec2 local;
        /// A rounded rectangle's half size in corner radii.
        glm::vec2 half;
        std::uint8_t color[4];
        std::uint8_t shade;
        std::uint8_t padding[3];
    };
    /// One step of the frame, run in order at Finish: vertices drawn blended (or copied, for
    /// the kept layer), a clear, or a copy of the image into the layer texture.
    struct Step {
        enum Kind : std::uint8_t { Draw, Copy, Clear, Keep } kind;
        std::size_t first = 0;
        std::size_t count = 0;
        glm::vec4 color{0.0f};
    };
    struct Objects;

    void Make();
    /// Two triangles over the surface-pixel box [low, high], each corner's shape coordinates
    /// between `localLow` and `localHigh`.
    void AddQuad(glm::vec2 low, glm::vec2 high, glm::vec2 localLow, glm::vec2 localHigh,
                 glm::vec2 half, const glm::vec4& color, Shade shade);
    void AddVertex(glm::vec2 position, glm::vec2 local, glm::vec2 half, const std::uint8_t* color,
                   Shade shade);
    /// Extends the last step when it is a draw of the same kind, else starts one.
    void Extend(Step::Kind kind, std::size_t count);
    /// Runs the steps so far and empties them.
    void Run();
    glm::vec2 ToSurface(glm::vec2 point) const { return point * scale; }

    TextCache& texts;
    std::unique_ptr<Objects> objects;
    glm::ivec2 surface{0};
    glm::ivec2 canvas{0};
    glm::vec2 scale{1.0f};
    std::vector<Vertex> vertices;
    std::vector<Step> steps;
    /// Which keeping of the layer texture holds, 0 for none; every keeping and every rebuilt
    /// context makes a new one.
    std::uint32_t kept = 0;
    std::uint32_t keepings = 0;
    int drawCalls = 0;
    int lastDrawCalls = 0;
};

/// A whole frame of the screen as it stands, drawn afresh by `painter` at `size` and read back
/// into `copy`: the GPU's screenshot.
void DrawAndRead(GlPainter& painter, Services& services, glm::ivec2 size, PixelCopy& copy);

}  // namespace engine::gl
