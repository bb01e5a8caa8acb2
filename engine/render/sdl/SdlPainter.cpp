// SDL counts y down from the top; the painter's callers count it up from the bottom,
// so every point is flipped here and nowhere else.
#include "engine/render/sdl/SdlPainter.h"

#include "engine/render/ColorBytes.h"
#include "engine/render/TextPlacement.h"

namespace engine {
namespace {

SDL_Color ToSdl(const glm::vec4& color) {
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, TextCache& texts)
    : renderer(renderer), texts(texts) {
    // Room for 4096 vertices up front; a larger call makes the vector grow, and clear() keeps
    // whatever capacity it reached.
    buffer.reserve(4096);
}

SdlPainter::~SdlPainter() {
    // Done in the destructor's body, while the overrides of Make and Free can still be reached
    // through this object.
    texts.Forget(this);
}

glm::ivec2 SdlPainter::Size() const {
    glm::ivec2 size(0);
    SDL_RenderGetLogicalSize(renderer, &size.x, &size.y);
    // SDL reports 0 by 0 when no logical size is set, and the output's pixels then count as the
    // size.
    if (size.x <= 0 || size.y <= 0) {
        SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    }
    return size;
}

void SdlPainter::Clear(const glm::vec4& color) {
    const SDL_Color clear = ToSdl(color);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
}

void SdlPainter::FillTriangles(std::span<const PaintVertex> vertices) {
    if (vertices.size() < 3) {
        return;
    }
    const float height = static_cast<float>(Size().y);
    buffer.clear();
    // Only whole triangles are drawn: of 7 vertices, 7 / 3 * 3 = 6 are taken and the last is
    // dropped.
    for (const PaintVertex& vertex : vertices.first(vertices.size() / 3 * 3)) {
        buffer.push_back(
            {{vertex.position.x, height - vertex.position.y}, ToSdl(vertex.color), {0.0f, 0.0f}});
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, buffer.data(), static_cast<int>(buffer.size()), nullptr,
                       0);
}

void SdlPainter::FillRect(const Rect& rect, const glm::vec4& color) {
    const SDL_Color fill = ToSdl(color);
    if (fill.a == 0 || rect.size.x <= 0.0f || rect.size.y <= 0.0f) {
        return;
    }
    // SDL places a rectangle by its top edge, so the upper edge is the one flipped: at 150 on a
    // height of 720 it gives y 570, and the fill runs down from there.
    const SDL_FRect target{rect.position.x, static_cast<float>(Size().y) - rect.Max().y,
                           rect.size.x, rect.size.y};
    // An opaque fill is a plain copy, which is much quicker than blending every pixel.
    SDL_SetRenderDrawBlendMode(renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRectF(renderer, &target);
}

void SdlPainter::DrawText(std::string_view text, const Rect& box, int pixelSize, FontStyle style,
                          TextAlignment alignment, const glm::vec4& color) {
    const SDL_Color tint = ToSdl(color);
    if (tint.a == 0) {
        return;
    }
    const TextCache::Line line = texts.Find(this, text, pixelSize, style);
    if (!line.texture) {
        return;
    }
    const glm::vec2 size(static_cast<float>(line.width), static_cast<float>(line.height));
    const glm::vec2 lowerLeft = PlaceText(box, size, alignment);
    const SDL_FRect target{lowerLeft.x, static_cast<float>(Size().y) - lowerLeft.y - size.y, size.x,
                           size.y};
    // The cache is not asked for a colour, so the tint is applied here. SDL keeps both mods on the
    // texture, so they are set before each copy, or the line would show the tint of its last use.
    SDL_SetTextureColorMod(line.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(line.texture, tint.a);
    SDL_RenderCopyF(renderer, line.texture, nullptr, &target);
}

SDL_Texture* SdlPainter::Make(const PixelSurface& line) {
    // The surface only borrows the line's pixels. They must stay valid until the texture is made
    // from them, and freeing the surface leaves them alone.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(line.pixels, line.w, line.h, 32,
                                                           line.pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, view);
    SDL_FreeSurface(view);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

void SdlPainter::Free(SDL_Texture* texture) {
    SDL_DestroyTexture(texture);
}

}  // namespace engine
