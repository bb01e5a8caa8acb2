// Shelf packing: glyphs go left to right along a shelf as tall as its tallest glyph, a
// new shelf starting below when a glyph does not fit; one texel of space between them
// keeps linear sampling of one glyph from reaching its neighbour.
#include "engine/render/gl/GlyphAtlas.h"

#include <functional>

namespace engine::gl {

// Keeps rasterized glyphs in a map from face, index, pixel size and shift step to their place in
// one texture. Find answers from the map or rasterizes, places and uploads the glyph. When it
// returns null the caller calls Clear, which invalidates earlier glyph pointers and lets their
// texels be overwritten, so draws that use them must run first.
std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.face);
    for (const int part : {key.index, key.pixelSize, key.step}) {
        hash = hash * 1000003u ^ std::hash<int>()(part);
    }
    return hash;
}

GlyphAtlas::GlyphAtlas() {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture);
}

void GlyphAtlas::Clear() {
    glyphs.clear();
    shelfTop = 0;
    shelfHeight = 0;
    shelfX = 0;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const FontFace& face, int index, float scale,
                                          int pixelSize, int step) {
    const Key key{&face, index, pixelSize, step};
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
        return &found->second;
    }
    const FontFace::GlyphImage image =
        face.RenderGlyph(index, scale, static_cast<float>(step) / shiftSteps);
    // A glyph without pixels skips packing but is still remembered, so it is not rasterized again.
    Glyph glyph{0, 0, image.coverage.width, image.coverage.height, image.left, image.top};
    if (glyph.width > 0) {
        if (shelfX + glyph.width > size) {
            // After a shelf at 0 with height 20, the next starts at 21.
            shelfTop += shelfHeight + 1;
            shelfHeight = 0;
            shelfX = 0;
        }
        if (glyph.width > size || shelfTop + glyph.height > size) {
            return nullptr;
        }
        glyph.x = shelfX;
        glyph.y = shelfTop;
        shelfX += glyph.width + 1;
        shelfHeight = std::max(shelfHeight, glyph.height);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Coverage rows are tightly packed bytes; the default alignment of 4 would misread widths
        // such as 7.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED,
                        GL_UNSIGNED_BYTE, image.coverage.alpha.data());
    }
    // Map nodes do not move on rehashing, so this pointer outlasts later insertions.
    return &glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine::gl
