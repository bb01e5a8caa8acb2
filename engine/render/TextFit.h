// Fitting a line of text into its rectangle: a line that would run out of it is drawn
// smaller, down to a minimum size, and past that cut with an ellipsis. The text itself
// never changes; only what is drawn of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class TextCache;

struct FittedText {
    /// What to draw: the text, or the longest start of it (whole characters) and "…".
    std::string_view text;
    int pixelSize = 0;
    /// The drawn line's size in pixels, as the cache measures it.
    int width = 0;
    int height = 0;
};

/// The smallest size a text of `pixelSize` shrinks to: half of it, but not below 12 pixels
/// (nor above the size itself).
int MinimumTextSize(int pixelSize);

/// `text` at `pixelSize` when it fits `box`; else at the largest size down to
/// MinimumTextSize that fits; else at that size, cut. A cut text is written into `cutBuffer`,
/// which the result then points into; measured through `texts`.
FittedText FitText(TextCache& texts, std::string_view text, const Rect& box, int pixelSize,
                   FontStyle style, std::string& cutBuffer);

/// A UI text as it is drawn: its screen rectangle and what of it fits there.
struct LaidOutText {
    Rect box;
    /// The text's size in pixels at its object's scale, before fitting.
    int pixelSize = 0;
    FittedText fitted;
};

/// `text` in its object's screen rectangle, its size following the object's scale as the
/// rectangle does; none without a rectangle or without text.
std::optional<LaidOutText> LayOutText(TextCache& texts, const Text& text, std::string& cutBuffer);

}  // namespace engine
