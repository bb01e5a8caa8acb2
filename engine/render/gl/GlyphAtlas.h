// The glyphs the GPU painter has drawn, in one single-channel texture: each glyph of a
// font at a size and a sixteenth of a pixel's shift is rasterized by the FontFace the
// first time a line needs it and stays until the texture is full.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/FontFace.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GlyphAtlas {
  public:
    static constexpr int size = 1024;
    /// Shifts are kept in steps of 1 / shiftSteps of a pixel.
    static constexpr int shiftSteps = 16;

    /// Makes the texture; a GL context must be current.
    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Glyph {
        /// Texels of the atlas, and the corner's offset from the pen on the baseline (y down).
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };
    /// The glyph `index` of `face` at `scale` shifted by `step` / shiftSteps of a pixel: found,
    /// or rasterized and uploaded now; null when the texture has no room left (Clear, then
    /// ask again). A glyph with no pixels has width 0.
    const Glyph* Find(const FontFace& face, int index, float scale, int pixelSize, int step);
    /// Forgets every glyph, so the texture's room is free again.
    void Clear();
    /// Lets go of a texture that went with a lost context, which must not be deleted.
    void Abandon() { texture = 0; }

    GLuint Texture() const { return texture; }

  private:
    struct Key {
        const FontFace* face;
        int index;
        int pixelSize;
        int step;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    GLuint texture = 0;
    std::unordered_map<Key, Glyph, KeyHash> glyphs;
    /// The shelf being filled: its top, its height so far and where its next glyph goes.
    int shelfTop = 0;
    int shelfHeight = 0;
    int shelfX = 0;
};

}  // namespace engine::gl
