// Glyphs are placed at fractional pen positions and rasterized with that offset, so
// spacing matches the font's advances at every size; overlapping glyphs keep the larger
// coverage of a pixel.
#include "engine/render/FontFace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include <stb_truetype.h>

namespace engine {
namespace {

// Unicode's replacement character, put in for each byte that cannot be decoded.
constexpr char32_t kReplacement = 0xFFFD;

/// The length of the UTF-8 sequence that `lead` starts, 0 for a byte that starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. That is
    // why DecodeUtf8 needs no least value for two-byte sequences.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    // A lead above 0xF4 would only give points past U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = SequenceLength(lead);
        // The shift keeps just the payload bits of the lead: five for length 2, four for 3, three
        // for 4. The bytes E2 82 AC start with 2, become 0x82 after the second byte and 0x20AC
        // after the third. For length 0 the value is meaningless, but `formed` is false then.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // Checked before any following byte is read, so a sequence cut off by the end of the text
        // is not read past it.
        bool formed = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
        for (int i = 1; formed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            formed = (next & 0xC0) == 0x80;
            point = point << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past U+10FFFF are not well formed either.
        const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        formed =
            formed && point >= least && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
        points.push_back(formed ? point : kReplacement);
        // A malformed sequence uses up only its first byte, so decoding picks up again at the next
        // one: E2 41 gives a replacement and then "A". Each turn advances by at least one byte,
        // which ends the loop.
        at += formed ? static_cast<std::size_t>(length) : 1;
    }
    return points;
}

FontFace::FontFace(const std::filesystem::path& file) : info(std::make_unique<stbtt_fontinfo>()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": " + std::strerror(errno));
    }
    // In one read: a font is most of a megabyte, too much to take a character at a time.
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the seek failed; the clamp keeps that from becoming a huge size, and the
    // stream check after the read then reports the file.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    // An empty file reads without error, so it is turned away here. stb_truetype keeps a pointer
    // to the font data instead of copying it, so `bytes` must stay unchanged for as long as `info`
    // is used.
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), bytes.data(), offset)) {
        throw std::runtime_error(file.string() + ": not a TrueType font");
    }
}

FontFace::~FontFace() = default;

FontFace::Layout FontFace::Lay(std::string_view text, int pixelSize) const {
    Layout layout;
    // pixelSize is the size of the em square, not the height from ascent to descent, so the line
    // may come out taller than pixelSize.
    layout.scale = stbtt_ScaleForMappingEmToPixels(info.get(), static_cast<float>(pixelSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &lineGap);
    // Rounded up to a whole pixel row, so that glyphs need a fractional offset only horizontally.
    // The descent, normally negative in the font's metrics, is rounded up separately below.
    layout.baseline = static_cast<int>(std::ceil(static_cast<float>(ascent) * layout.scale));
    layout.height =
        layout.baseline + static_cast<int>(std::ceil(static_cast<float>(-descent) * layout.scale));
    float pen = 0;
    int previous = 0;
    for (const char32_t point : DecodeUtf8(text)) {
        const int glyph = stbtt_FindGlyphIndex(info.get(), static_cast<int>(point));
        // Kerning belongs between two glyphs, so it moves the pen before the second is placed.
        // Index 0 means no glyph yet, and is also the font's missing glyph, after which no kerning
        // is applied.
        if (previous != 0) {
            pen += layout.scale *
                   static_cast<float>(stbtt_GetGlyphKernAdvance(info.get(), previous, glyph));
        }
        layout.glyphs.push_back({glyph, pen});
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &bearing);
        pen += layout.scale * static_cast<float>(advance);
        previous = glyph;
    }
    // The width is the sum of advances and kerning, not the extent of the ink; Render crops
    // whatever reaches beyond it.
    layout.width = static_cast<int>(std::ceil(pen));
    return layout;
}

FontFace::GlyphImage FontFace::RenderGlyph(int index, float scale, float shift) const {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box depends on `shift`, so the rasterizing call below must get the same one for the
    // bitmap to fit. y runs downwards from the baseline, which makes y0 negative for a glyph that
    // rises above it.
    stbtt_GetGlyphBitmapBoxSubpixel(info.get(), index, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    GlyphImage image{{{}, x1 - x0, y1 - y0}, x0, y0};
    // A space has no outline and ends here; the empty image makes Render's loops do nothing.
    if (image.coverage.width <= 0 || image.coverage.height <= 0) {
        return {};
    }
    image.coverage.alpha.assign(static_cast<std::size_t>(image.coverage.width) *
                                    static_cast<std::size_t>(image.coverage.height),
                                0);
    stbtt_MakeGlyphBitmapSubpixel(info.get(), image.coverage.alpha.data(), image.coverage.width,
                                  image.coverage.height, image.coverage.width, scale, scale, shift,
                                  0, index);
    return image;
}

FontFace::Coverage FontFace::Render(std::string_view text, int pixelSize) const {
    const Layout layout = Lay(text, pixelSize);
    if (layout.width <= 0 || layout.height <= 0) {
        return {};
    }
    Coverage line;
    line.width = layout.width;
    line.height = layout.height;
    line.alpha.assign(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height),
                      0);
    for (const Layout::Glyph& glyph : layout.glyphs) {
        // A pen at 12.75 draws at pixel 12 with a shift of 0.75. Rounding down also keeps the
        // shift within 0 ... 1 when kerning takes the pen below zero: -0.25 becomes pixel -1 and
        // 0.75.
        const float whole = std::floor(glyph.pen);
        const GlyphImage image = RenderGlyph(glyph.index, layout.scale, glyph.pen - whole);
        const int width = image.coverage.width;
        const int height = image.coverage.height;
        const int left = static_cast<int>(whole) + image.left;
        const int top = layout.baseline + image.top;
        // Clips the glyph to the line: with `top` at -2 its first two rows are skipped, and the
        // columns are cut the same way on both sides.
        for (int row = std::max(0, -top); row < height && top + row < line.height; ++row) {
            const std::uint8_t* source =
                &image.coverage.alpha[static_cast<std::size_t>(row * width)];
            std::uint8_t* target = &line.alpha[static_cast<std::size_t>((top + row) * line.width)];
            for (int column = std::max(0, -left); column < width && left + column < line.width;
                 ++column) {
                target[left + column] = std::max(target[left + column], source[column]);
            }
        }
    }
    return line;
}

}  // namespace engine
