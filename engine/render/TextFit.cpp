// Measuring goes through the text cache, so a label that fits costs one lookup a frame and
// the lines measured are the very ones a painter then draws.
#include "engine/render/TextFit.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";

bool Fits(const TextCache::Line& line, const Rect& box) {
    return static_cast<float>(line.width) <= box.size.x &&
           static_cast<float>(line.height) <= box.size.y;
}

}  // namespace

int MinimumTextSize(int pixelSize) {
    return std::min(pixelSize, std::max(12, pixelSize / 2));
}

FittedText FitText(TextCache& texts, std::string_view text, const Rect& box, int pixelSize,
                   FontStyle style, std::string& cutBuffer) {
    TextCache::Line line = texts.Find(nullptr, text, pixelSize, style);
    if (Fits(line, box) || line.width <= 0 || line.height <= 0) {
        return {text, pixelSize, line.width, line.height};
    }
    const int smallest = MinimumTextSize(pixelSize);
    // Glyphs scale with the size, so the ratio lands at or next to the size that fits.
    const float ratio = std::min(box.size.x / static_cast<float>(line.width),
                                 box.size.y / static_cast<float>(line.height));
    int size = std::clamp(static_cast<int>(std::floor(static_cast<float>(pixelSize) * ratio)),
                          smallest, pixelSize - 1);
    line = texts.Find(nullptr, text, size, style);
    while (!Fits(line, box) && size > smallest) {
        line = texts.Find(nullptr, text, --size, style);
    }
    if (Fits(line, box)) {
        return {text, size, line.width, line.height};
    }
    // The longest start that fits with the ellipsis, by bisection over its length in bytes.
    std::size_t shortest = 0;
    std::size_t longest = text.size();
    FittedText best{ellipsis, size, 0, 0};
    while (shortest < longest) {
        const std::size_t middle = Utf8Boundary(text, (shortest + longest + 1) / 2);
        if (middle <= shortest) {
            break;
        }
        cutBuffer.assign(text.substr(0, middle));
        cutBuffer += ellipsis;
        line = texts.Find(nullptr, cutBuffer, size, style);
        if (Fits(line, box)) {
            shortest = middle;
            best.width = line.width;
            best.height = line.height;
        } else {
            longest = middle - 1;
        }
    }
    cutBuffer.assign(text.substr(0, shortest));
    cutBuffer += ellipsis;
    if (shortest == 0) {
        line = texts.Find(nullptr, cutBuffer, size, style);
        best.width = line.width;
        best.height = line.height;
    }
    best.text = cutBuffer;
    return best;
}

std::optional<LaidOutText> LayOutText(TextCache& texts, const Text& text, std::string& cutBuffer) {
    const auto* layout = text.GetObject().GetComponent<RectTransform>();
    if (!layout || text.GetText().empty()) {
        return std::nullopt;
    }
    const Rect rect = layout->ScreenRect();
    // The font follows the scale of the object and its parents, as the rectangle does.
    const float unscaled = layout->LocalRect().size.y;
    const float scale = unscaled > 0.0f ? rect.size.y / unscaled : 1.0f;
    const int pixels = static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale));
    return LaidOutText{rect, pixels,
                       FitText(texts, text.GetText(), rect, pixels, text.Style(), cutBuffer)};
}

}  // namespace engine
