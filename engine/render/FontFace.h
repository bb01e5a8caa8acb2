// One TrueType font file, and lines of text rasterized with it: the coverage of each
// pixel, at any size, the same on every platform the game runs on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

class FontFace {
  public:
    /// Reads the whole file; throws std::runtime_error naming it and why when it cannot be read
    /// or holds no font.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    struct Coverage {
        /// width x height bytes, rows from the top, 255 where a glyph covers a pixel whole.
        std::vector<std::uint8_t> alpha;
        int width = 0;
        int height = 0;
    };
    /// `text` (UTF-8; a malformed byte shows as the replacement character) at `pixelSize`
    /// pixels to the em, kerned: as wide as its advances and as tall as the font's ascent and
    /// descent, the baseline between them.
    Coverage Render(std::string_view text, int pixelSize) const;

    /// Where Render puts each glyph of a line: its index in the font and its pen position in
    /// pixels from the line's left edge, with the line's size and its baseline from the top.
    struct Layout {
        struct Glyph {
            int index;
            float pen;
        };
        std::vector<Glyph> glyphs;
        float scale = 0;
        int width = 0;
        int height = 0;
        int baseline = 0;
    };
    Layout Lay(std::string_view text, int pixelSize) const;
    /// One glyph of a layout at `shift` pixels (0 ... 1) right of a whole pen position: its
    /// coverage and its top-left corner from that position on the baseline.
    struct GlyphImage {
        Coverage coverage;
        int left = 0;
        int top = 0;
    };
    GlyphImage RenderGlyph(int index, float scale, float shift) const;

  private:
    std::vector<unsigned char> bytes;
    std::unique_ptr<stbtt_fontinfo> info;
};

/// The code points of UTF-8 `text`; each byte that starts no well-formed sequence is one
/// U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine
