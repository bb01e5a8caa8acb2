// Fitting a line into its box: kept when it fits, shrunk when it does not, and past the
// smallest size cut with an ellipsis on a character boundary.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/TextCache.h"
#include "engine/render/TextFit.h"

namespace {

using engine::FittedText;
using engine::FontStyle;
using engine::Rect;

engine::TextCache& Texts() {
    // One cache for the whole program, so each size of the font is read once.
    static engine::TextCache texts;
    return texts;
}

int WidthOf(std::string_view text, int pixelSize) {
    return Texts().Find(nullptr, text, pixelSize, FontStyle::Bold).width;
}

struct FitCase {
    const char* name;
    std::string text;
    /// The box's width as a share of the line's width at 40 pixels.
    float widthShare;
    // True when the size must fall below 40. A cut line has this set too, since cutting starts
    // only at the smallest size.
    bool shrinks;
    bool cut;
    /// Bytes a character of the text takes in UTF-8.
    std::size_t characterBytes = 1;
};

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, FitsItsBox) {
    const FitCase& fit = GetParam();
    const Rect box{{0, 0}, {static_cast<float>(WidthOf(fit.text, 40)) * fit.widthShare, 80}};
    // Kept alive to the end of the test, as the fitted text may refer to it.
    std::string cut;
    const FittedText fitted = engine::FitText(Texts(), fit.text, box, 40, FontStyle::Bold, cut);

    EXPECT_LE(static_cast<float>(fitted.width), box.size.x);
    EXPECT_LE(static_cast<float>(fitted.height), box.size.y);
    EXPECT_EQ(fitted.width, WidthOf(fitted.text, fitted.pixelSize)) << "measured as drawn";
    EXPECT_EQ(fitted.pixelSize < 40, fit.shrinks);
    EXPECT_GE(fitted.pixelSize, engine::MinimumTextSize(40));
    if (fit.cut) {
        EXPECT_EQ(fitted.pixelSize, engine::MinimumTextSize(40));
        // Stops the test here if the text is too short, as the unsigned subtraction below would
        // wrap around. The ellipsis is three bytes in UTF-8.
        ASSERT_GE(fitted.text.size(), 3u);
        EXPECT_EQ(fitted.text.substr(fitted.text.size() - 3), "\xE2\x80\xA6");
        const std::string_view kept = fitted.text.substr(0, fitted.text.size() - 3);
        EXPECT_EQ(fit.text.compare(0, kept.size(), kept), 0) << "a start of the text";
        EXPECT_LT(kept.size(), fit.text.size());
        // One character more would not fit.
        EXPECT_EQ(kept.size() % fit.characterBytes, 0u) << "whole characters";
        // For the two-byte text this adds two bytes, so the longer line is still valid UTF-8. If
        // it did fit, the cut would have dropped more than needed.
        const std::string longer =
            fit.text.substr(0, kept.size() + fit.characterBytes) + "\xE2\x80\xA6";
        EXPECT_GT(static_cast<float>(WidthOf(longer, fitted.pixelSize)), box.size.x);
    } else {
        EXPECT_EQ(fitted.text, fit.text) << "the exact text";
    }
}

// The last text is eight characters of two bytes each, 16 bytes in all, so a cut at an odd byte
// would split one.
INSTANTIATE_TEST_SUITE_P(
    Widths, TextFitTest,
    ::testing::Values(FitCase{"Fits", "$1200000", 1.0f, false, false},
                      FitCase{"ShrinksALittle", "$1200000", 0.8f, true, false},
                      FitCase{"ShrinksToAboutHalf", "$99999999.9", 0.55f, true, false},
                      FitCase{"CutPastTheSmallestSize", "While you were away", 0.3f, true, true},
                      FitCase{"CutOnACharacterBoundary",
                              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                              "\xC3\xA9\xC3\xA9\xC3\xA9",
                              0.3f, true, true, 2}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(TextFitHeightTest, ALineTallerThanItsBoxShrinksToo) {
    // The width is ample, so only the height of 30 can force a size below 40.
    const Rect box{{0, 0}, {1000, 30}};
    std::string cut;
    const FittedText fitted = engine::FitText(Texts(), "Level 1", box, 40, FontStyle::Bold, cut);
    EXPECT_LT(fitted.pixelSize, 40);
    EXPECT_LE(fitted.height, 30);
    EXPECT_EQ(fitted.text, "Level 1");
}

}  // namespace
