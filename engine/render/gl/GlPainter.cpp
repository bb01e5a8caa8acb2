// One program draws every shape; the vertex says how its fragments are shaded. The
// colour blends as the software painter's does: over for the colour, and the alpha
// adds the covered share of what is left.
#include "engine/render/gl/GlPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/render/ColorBytes.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TextPlacement.h"

namespace engine::gl {
namespace {

// Records a frame as vertices plus an ordered list of steps, then plays both on the GPU into an
// image of its own. Begin comes first: it sets the canvas-to-surface scale and sizes the image.
// The fill methods and DrawText append vertices, while Clear, SavePixels and RestorePixels add
// steps that must keep their place among the draws. Run uploads and plays what has been gathered,
// at Finish or earlier when DrawText runs out of atlas room. Present and Read then take the
// finished image. The number in `kept` ties a PixelCopy to the layer texture's present contents.
constexpr const char* kVertexShader = R"(
uniform vec2 surface;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 local;
layout(location = 2) in vec2 halfSize;
layout(location = 3) in vec4 color;
layout(location = 4) in float shade;
out vec2 shapeLocal;
flat out vec2 shapeHalf;
out vec4 shapeColor;
flat out float shapeShade;
void main() {
    shapeLocal = local;
    shapeHalf = halfSize;
    shapeColor = color;
    shapeShade = shade;
    gl_Position = vec4(position / surface * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shades: 0 flat, 1 ellipse, 2 glow, 3 rounded rectangle, 4 glyph, 5 the kept layer.
constexpr const char* kFragmentShader = R"(
uniform sampler2D glyphs;
uniform sampler2D layer;
in vec2 shapeLocal;
flat in vec2 shapeHalf;
in vec4 shapeColor;
flat in float shapeShade;
out vec4 fragment;
void main() {
    vec4 color = shapeColor;
    if (shapeShade > 4.5) {
        color = texture(layer, shapeLocal);
    } else if (shapeShade > 3.5) {
        color.a *= texture(glyphs, shapeLocal).r;
    } else if (shapeShade > 2.5) {
        vec2 corner = abs(shapeLocal) - (shapeHalf - 1.0);
        color.a *= corner.x > 0.0 && corner.y > 0.0 && dot(corner, corner) > 1.0 ? 0.0 : 1.0;
    } else if (shapeShade > 1.5) {
        color.a *= max(0.0, 1.0 - length(shapeLocal));
    } else if (shapeShade > 0.5) {
        color.a *= dot(shapeLocal, shapeLocal) > 1.0 ? 0.0 : 1.0;
    }
    fragment = color;
}
)";

// Returns a shader the caller owns. On failure the shader is deleted before the throw, with the
// driver's log, cut to the buffer's size, in the message.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // The header goes in as the first string because GLSL wants the #version directive ahead of
    // everything else.
    const char* parts[] = {kShaderHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw GlError(std::string("a shader does not build: ") + log);
    }
    return shader;
}

/// An opacity that the software painter would not draw at all.
bool Invisible(float alpha) {
    // The cut-off is 0.5 / 256, about 0.00195: an alpha of 0.001 gives 0.756 and is skipped, 0.002
    // gives 1.012 and is drawn.
    return std::clamp(alpha, 0.0f, 1.0f) * 256.0f + 0.5f < 1.0f;
}

void Bytes(const glm::vec4& color, std::uint8_t* bytes) {
    for (int channel = 0; channel < 4; ++channel) {
        bytes[channel] = ColorByte(color[channel]);
    }
}

/// A texture of RGBA bytes, sampled at its texels' centres.
void AllocateImage(GLuint texture, glm::ivec2 size) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // something is drawn or copied in.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

/// The context's objects; a lost context's are abandoned, not deleted.
struct GlPainter::Objects {
    // Names stay 0 until Make creates them. GL's delete calls ignore 0, so a half-built Objects
    // can be destroyed when Make throws.
    GLuint program = 0;
    GLint surfaceUniform = -1;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLuint framebuffer = 0;
    GLuint image = 0;
    GLuint layer = 0;
    std::unique_ptr<GlyphAtlas> atlas;

    ~Objects() {
        glDeleteProgram(program);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &buffer);
        glDeleteFramebuffers(1, &framebuffer);
        const GLuint textures[] = {image, layer};
        glDeleteTextures(2, textures);
    }
    // Zeroing the names turns the destructor's deletes into no-ops. Otherwise, they could hit
    // objects of the new context that happen to carry the same numbers.
    void Abandon() {
        program = vertexArray = buffer = framebuffer = image = layer = 0;
        atlas->Abandon();
    }
};

GlPainter::GlPainter(TextCache& texts) : texts(texts) {
    Make();
}

GlPainter::~GlPainter() = default;

// Builds into a local Objects and moves it into the member at the end, so a throw on the way frees
// what was made and leaves the member as it was.
void GlPainter::Make() {
    auto made = std::make_unique<Objects>();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    } catch (const GlError&) {
        glDeleteShader(vertex);
        throw;
    }
    made->program = glCreateProgram();
    glAttachShader(made->program, vertex);
    glAttachShader(made->program, fragment);
    glLinkProgram(made->program);
    // GL keeps an attached shader alive until its program goes, so deleting both here leaves the
    // program to release them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(made->program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        throw GlError("the painter's shaders do not link");
    }
    glUseProgram(made->program);
    made->surfaceUniform = glGetUniformLocation(made->program, "surface");
    // Sampler uniforms hold texture unit numbers: unit 0 is the atlas, unit 1 the kept layer. They
    // stay with the program, so Run has to bind the textures but not set these again.
    glUniform1i(glGetUniformLocation(made->program, "glyphs"), 0);
    glUniform1i(glGetUniformLocation(made->program, "layer"), 1);

    glGenVertexArrays(1, &made->vertexArray);
    glBindVertexArray(made->vertexArray);
    glGenBuffers(1, &made->buffer);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
    // come before the attribute setup below.
    glBindBuffer(GL_ARRAY_BUFFER, made->buffer);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    constexpr GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, local)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, half)));
    // Colour bytes are normalized, so 255 arrives as 1.0. The shade below is not, so Glyph arrives
    // as 4.0, which the fragment shader tells apart by comparing against halves such as 3.5.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(Vertex, shade)));
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        glEnableVertexAttribArray(attribute);
    }

    glGenFramebuffers(1, &made->framebuffer);
    GLuint textures[2] = {};
    glGenTextures(2, textures);
    made->image = textures[0];
    made->layer = textures[1];
    made->atlas = std::make_unique<GlyphAtlas>();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, made->atlas->Texture());
    // Alpha has its own source factor of one: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the
    // colour's factor it would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    objects = std::move(made);
    // A zero surface makes the next Begin allocate both textures, and until then Run and
    // SavePixels do nothing. `keepings` is left alone, so numbers given out earlier cannot match
    // again.
    surface = glm::ivec2(0);
    kept = 0;
}

void GlPainter::Rebuild() {
    // Must come before the reset, whose destructor would otherwise delete names that belonged to
    // the lost context.
    objects->Abandon();
    objects.reset();
    vertices.clear();
    steps.clear();
    Make();
}

// `drawn` is the image's size in pixels and `shown` the canvas in its own units. Drawing 1920 x
// 1080 for a canvas of 960 x 540 gives a scale of 2 on both axes. The textures are reallocated
// just when the pixel size changes, so the image and the kept layer otherwise last from frame to
// frame.
void GlPainter::Begin(glm::ivec2 drawn, glm::ivec2 shown) {
    canvas = shown;
    scale = glm::vec2(drawn) / glm::vec2(shown);
    vertices.clear();
    steps.clear();
    drawCalls = 0;
    if (drawn != surface) {
        surface = drawn;
        // The layer texture is about to lose its contents, so copies saved at the old size must be
        // refused by RestorePixels.
        kept = 0;
        AllocateImage(objects->image, surface);
        AllocateImage(objects->layer, surface);
        glBindFramebuffer(GL_FRAMEBUFFER, objects->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects->image,
                               0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Forgetting the size makes the next Begin try again, even for the same size, and
            // keeps Run from drawing into an incomplete framebuffer.
            surface = glm::ivec2(0);
            throw GlError("cannot draw into an image of " + std::to_string(drawn.x) + " x " +
                          std::to_string(drawn.y));
        }
    }
}

void GlPainter::Finish() {
    Run();
    // The count is published here because Run can happen several times in a frame, each adding to
    // `drawCalls`.
    lastDrawCalls = drawCalls;
}

void GlPainter::Present(glm::ivec2 corner) {
    // Leaves the window's framebuffer bound for drawing; Run binds the painter's own again. Source
    // and target boxes have the same size, so no pixel is scaled.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, objects->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, surface.x, surface.y, corner.x, corner.y, corner.x + surface.x,
                      corner.y + surface.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Reads what has already been run, so Finish must come first. A `held` of 0 marks a copy with real
// pixels, which RestorePixels here does not accept.
void GlPainter::Read(PixelCopy& copy) {
    copy.size = surface;
    copy.held = 0;
    const std::size_t width = static_cast<std::size_t>(surface.x);
    std::vector<std::uint8_t> bytes(width * static_cast<std::size_t>(surface.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, objects->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, surface.x, surface.y, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    copy.pixels.resize(width * static_cast<std::size_t>(surface.y));
    // The image's rows count up from the bottom.
    for (int y = 0; y < surface.y; ++y) {
        // With 1080 rows, target row 0 takes image row 1079 and target row 1079 takes image row 0.
        const std::uint8_t* row = &bytes[static_cast<std::size_t>(surface.y - 1 - y) * width * 4];
        std::uint32_t* target = &copy.pixels[static_cast<std::size_t>(y) * width];
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + x * 4;
            // Bytes R 0x11, G 0x22, B 0x33, A 0xFF become 0xFF112233.
            target[x] = static_cast<std::uint32_t>(pixel[3]) << 24 |
                        static_cast<std::uint32_t>(pixel[0]) << 16 |
                        static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
        }
    }
}

void GlPainter::Clear(const glm::vec4& color) {
    steps.push_back({.kind = Step::Clear, .color = color});
}

void GlPainter::FillTriangles(std::span<const PaintVertex> drawn) {
    // Leftover vertices that make no whole triangle are dropped: 7 become 6.
    const std::size_t count = drawn.size() / 3 * 3;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t color[4];
        Bytes(drawn[i].color, color);
        AddVertex(ToSurface(drawn[i].position), glm::vec2(0.0f), glm::vec2(0.0f), color, Flat);
    }
    // Extend finds the start of a step by counting back from the end of `vertices`, so the
    // vertices must be added before it is called.
    Extend(Step::Draw, count);
}

void GlPainter::FillRect(const Rect& rect, const glm::vec4& color) {
    if (Invisible(color.a) || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    AddQuad(ToSurface(rect.Min()), ToSurface(rect.Max()), glm::vec2(0.0f), glm::vec2(0.0f),
            glm::vec2(0.0f), color, Flat);
}

void GlPainter::FillEllipse(glm::vec2 center, glm::vec2 radii, const glm::vec4& color,
                            int /*segments*/) {
    if (Invisible(color.a) || radii.x <= 0.0f || radii.y <= 0.0f) {
        return;
    }
    // The quad is the ellipse's bounding box with local coordinates from -1 to 1, so the shader
    // tests against a unit circle whatever the radii or scale. The segment count has no use here.
    AddQuad(ToSurface(center - radii), ToSurface(center + radii), glm::vec2(-1.0f), glm::vec2(1.0f),
            glm::vec2(0.0f), color, Ellipse);
}

void GlPainter::FillGlow(glm::vec2 center, float radius, const glm::vec4& color, int /*segments*/) {
    if (Invisible(color.a) || radius <= 0.0f) {
        return;
    }
    // Alpha falls linearly with distance from the centre: half of it is left at half the radius.
    // In the quad's corners the distance passes 1 and the shader holds the result at 0.
    AddQuad(ToSurface(center - radius), ToSurface(center + radius), glm::vec2(-1.0f),
            glm::vec2(1.0f), glm::vec2(0.0f), color, Glow);
}

void GlPainter::FillRoundedRect(const Rect& rect, float radius, const glm::vec4& color) {
    if (Invisible(color.a) || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    // Corners cannot take more than half the shorter side: a 40 x 20 rectangle asked for radius 15
    // gets 10.
    radius = std::min(radius, std::min(rect.size.x, rect.size.y) * 0.5f);
    if (radius <= 0.0f) {
        FillRect(rect, color);
        return;
    }
    // Measured in radii, each corner is a unit circle. A 40 x 20 rectangle with radius 5 has half
    // size (4, 2) and corner centres at (3, 1); a fragment at (3.9, 1.9) is (0.9, 0.9) from there,
    // squared length 1.62, and is cut away.
    const glm::vec2 half = rect.size * 0.5f / radius;
    AddQuad(ToSurface(rect.Min()), ToSurface(rect.Max()), -half, half, half, color, Rounded);
}

bool GlPainter::SavePixels(PixelCopy& copy) {
    if (surface == glm::ivec2(0)) {
        return false;
    }
    // The copy is queued, not made now, so it catches the image after the draws before it and
    // ahead of those that follow.
    steps.push_back({.kind = Step::Keep});
    // A new keeping overwrites the one layer texture, so its new number makes earlier copies
    // stale.
    kept = ++keepings;
    copy.size = surface;
    copy.pixels.clear();
    copy.held = kept;
    return true;
}

bool GlPainter::RestorePixels(const PixelCopy& copy) {
    // Refuses a copy whose pixels the layer no longer holds, leaving the caller to draw the
    // content again.
    if (kept == 0 || copy.held != kept || copy.size != surface) {
        return false;
    }
    AddQuad(glm::vec2(0.0f), glm::vec2(surface), glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f),
            glm::vec4(1.0f), Layer);
    // A copy, not a blend: the last draw step becomes one of its own.
    Step& quad = steps.back();
    if (quad.count == 6) {
        quad.kind = Step::Copy;
    } else {
        quad.count -= 6;
        steps.push_back({.kind = Step::Copy, .first = vertices.size() - 6, .count = 6});
    }
    return true;
}

void GlPainter::DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                         TextAlignment alignment, const glm::vec4& color) {
    if (text.empty() || pixelSize < 1 || Invisible(color.a)) {
        return;
    }
    const FontFace* face = texts.FaceFor(style);
    if (!face) {
        return;
    }
    // Placed as the software painter places its line image, each glyph clipped to that image.
    const int surfacePixels =
        std::max(1, static_cast<int>(static_cast<float>(pixelSize) * scale.y + 0.5f));
    const FontFace::Layout line = face->Lay(text, surfacePixels);
    if (line.width <= 0 || line.height <= 0) {
        return;
    }
    const glm::vec2 lowerLeft = PlaceText(
        {box.position * scale, box.size * scale},
        glm::vec2(static_cast<float>(line.width), static_cast<float>(line.height)), alignment);
    // Whole-pixel origins line the quads' pixels up with the atlas texels, which are sampled
    // without filtering.
    const int left = static_cast<int>(lowerLeft.x);
    // Glyph rows count down from the line's top while the surface's y goes up, so vertical
    // positions are subtracted from this.
    const int lineTop = static_cast<int>(lowerLeft.y) + line.height;
    constexpr float texel = 1.0f / GlyphAtlas::size;
    for (const FontFace::Layout::Glyph& placed : line.glyphs) {
        // Splits the pen into a whole pixel and a sixteenth: 12.3 gives 12 and step 5. For 12.97
        // the fraction rounds to step 16, which is carried over to 13 and step 0.
        int whole = static_cast<int>(std::floor(placed.pen));
        int step = static_cast<int>(
            std::lround((placed.pen - static_cast<float>(whole)) * GlyphAtlas::shiftSteps));
        if (step == GlyphAtlas::shiftSteps) {
            ++whole;
            step = 0;
        }
        GlyphAtlas& atlas = *objects->atlas;
        const GlyphAtlas::Glyph* glyph =
            atlas.Find(*face, placed.index, line.scale, surfacePixels, step);
        if (!glyph) {
            // The glyphs drawn so far are drawn before their room is given to new ones.
            Run();
            atlas.Clear();
            glyph = atlas.Find(*face, placed.index, line.scale, surfacePixels, step);
        }
        // Still null after a Clear means the glyph is larger than the whole atlas. It is left out,
        // as are glyphs without pixels, such as a space.
        if (!glyph || glyph->width == 0) {
            continue;
        }
        const glm::ivec2 from(whole + glyph->left, line.baseline + glyph->top);
        const glm::ivec2 low = glm::max(from, glm::ivec2(0));
        const glm::ivec2 high = glm::min(from + glm::ivec2(glyph->width, glyph->height),
                                         glm::ivec2(line.width, line.height));
        if (low.x >= high.x || low.y >= high.y) {
            continue;
        }
        // Texels clipped off the quad are skipped in the atlas too: with `from.x` at -2, `low.x`
        // is 0 and sampling starts 2 texels into the glyph.
        const glm::vec2 atlasLow = glm::vec2(glm::ivec2(glyph->x, glyph->y) + low - from) * texel;
        const glm::vec2 atlasHigh = glm::vec2(glm::ivec2(glyph->x, glyph->y) + high - from) * texel;
        // The vertical atlas coordinates are swapped because the glyph's first row belongs at the
        // quad's upper edge.
        AddQuad(glm::vec2(left + low.x, lineTop - high.y),
                glm::vec2(left + high.x, lineTop - low.y), {atlasLow.x, atlasHigh.y},
                {atlasHigh.x, atlasLow.y}, glm::vec2(0.0f), color, Glyph);
    }
}

void GlPainter::AddQuad(glm::vec2 low, glm::vec2 high, glm::vec2 localLow, glm::vec2 localHigh,
                        glm::vec2 half, const glm::vec4& color, Shade shade) {
    std::uint8_t bytes[4];
    Bytes(color, bytes);
    // The corners run lower left, lower right, upper right, then lower left, upper right, upper
    // left; `locals` must follow the same order.
    const glm::vec2 corners[] = {low, {high.x, low.y}, high, low, high, {low.x, high.y}};
    const glm::vec2 locals[] = {localLow,  {localHigh.x, localLow.y}, localHigh, localLow,
                                localHigh, {localLow.x, localHigh.y}};
    for (int i = 0; i < 6; ++i) {
        AddVertex(corners[i], locals[i], half, bytes, shade);
    }
    Extend(Step::Draw, 6);
}

void GlPainter::AddVertex(glm::vec2 position, glm::vec2 local, glm::vec2 half,
                          const std::uint8_t* color, Shade shade) {
    vertices.push_back(
        {position, local, half, {color[0], color[1], color[2], color[3]}, shade, {}});
}

void GlPainter::Extend(Step::Kind kind, std::size_t count) {
    if (count == 0) {
        return;
    }
    // Neighbouring draws share one call whatever their shapes, since the shade travels with the
    // vertex: a rectangle followed by an ellipse is one step of 12 vertices.
    if (!steps.empty() && steps.back().kind == kind && kind == Step::Draw) {
        steps.back().count += count;
        return;
    }
    steps.push_back({.kind = kind, .first = vertices.size() - count, .count = count});
}

// Sets the GL state it relies on again each time, as Begin, Present and atlas uploads change
// bindings in between. Emptying both lists at the end keeps a second Run in the same frame from
// repeating anything.
void GlPainter::Run() {
    if (surface == glm::ivec2(0)) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, objects->framebuffer);
    glViewport(0, 0, surface.x, surface.y);
    glUseProgram(objects->program);
    glUniform2f(objects->surfaceUniform, static_cast<float>(surface.x),
                static_cast<float>(surface.y));
    glBindVertexArray(objects->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, objects->buffer);
    if (!vertices.empty()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, objects->layer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, objects->atlas->Texture());
    glEnable(GL_BLEND);
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Draw:
            case Step::Copy:
                if (step.kind == Step::Copy) {
                    // With blending on, translucent parts of the layer would mix with what the
                    // image already holds instead of replacing it. It goes back on right after the
                    // draw.
                    glDisable(GL_BLEND);
                }
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(step.first),
                             static_cast<GLsizei>(step.count));
                ++drawCalls;
                glEnable(GL_BLEND);
                break;
            case Step::Clear:
                glClearColor(step.color.r, step.color.g, step.color.b, step.color.a);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
            case Step::Keep:
                // The copy reads from the bound framebuffer and writes to the active unit's
                // texture, which is the layer on unit 1. Unit 0 is made active again because atlas
                // uploads bind to the active unit.
                glActiveTexture(GL_TEXTURE1);
                glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, surface.x, surface.y);
                glActiveTexture(GL_TEXTURE0);
                break;
        }
    }
    vertices.clear();
    steps.clear();
}

void DrawAndRead(GlPainter& painter, Services& services, glm::ivec2 size, PixelCopy& copy) {
    FrameRenderer fresh;
    // Equal sizes make the scale 1. If `size` differs from the last frame's, Begin reallocates the
    // textures and earlier saved copies stop being restorable.
    painter.Begin(size, size);
    fresh.Draw(services, painter);
    painter.Finish();
    painter.Read(copy);
}

}  // namespace engine::gl
