// The screen's fit in outputs of every shape: portrait phones from 16:9 to 21:9 fill
// the output with a taller screen, wider outputs are pillar-boxed, taller ones
// letterboxed; the safe area leaves the bars out.
#include "engine/ui/ScreenFit.h"

#include <gtest/gtest.h>

namespace {

using engine::FitScreen;
using engine::ScreenFit;

// Checks how FitScreen places a screen authored at 720 by 1280 in an output, and what is derived
// from that fit: ToScreen for points and SafeAreaOf for insets. In the table the width stays 720
// and only the height may grow, here up to 1680. Outputs, bars and insets are in output pixels,
// while results of ToScreen and SafeAreaOf are in screen units, with the fit's scale between them.
struct FitCase {
    const char* name;
    glm::vec2 output;
    int height;
    /// Bars each side, in output pixels.
    glm::vec2 bars;
};

class ScreenFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTest, KeepsTheWidthGrowsTheHeightAndCentresWhatIsLeft) {
    const FitCase& c = GetParam();
    const ScreenFit fit = FitScreen(c.output, 720, 1280);
    // For the 1080 by 2800 output the scale is 1080 / 720 = 1.5, the height stops at 1680, which
    // shows as 2520 pixels, and (2800 - 2520) / 2 leaves bars of 140.
    EXPECT_EQ(fit.screen, glm::ivec2(720, c.height));
    EXPECT_NEAR(fit.offset.x, c.bars.x, 0.5f);
    EXPECT_NEAR(fit.offset.y, c.bars.y, 0.5f);
    EXPECT_NEAR(fit.Shown().x + 2 * fit.offset.x, c.output.x, 1e-3f);
    EXPECT_NEAR(fit.Shown().y + 2 * fit.offset.y, c.output.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ScreenFitTest,
                         ::testing::Values(FitCase{"Phone16by9", {360, 640}, 1280, {0, 0}},
                                           FitCase{"TallPhone", {390, 844}, 1558, {0, 0.09f}},
                                           FitCase{"Phone21by9", {1080, 2520}, 1680, {0, 0}},
                                           FitCase{"TallerThan21by9", {1080, 2800}, 1680, {0, 140}},
                                           FitCase{"Tablet", {768, 1024}, 1280, {96, 0}},
                                           FitCase{"LandscapePhone", {844, 390}, 1280, {312.3f, 0}},
                                           FitCase{"Window", {540, 960}, 1280, {0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST(ScreenFit, WithoutGrowingTheAuthoredScreenIsLetterboxed) {
    const ScreenFit fit = FitScreen({390, 844}, 720, 1280, false);
    EXPECT_EQ(fit.screen, glm::ivec2(720, 1280));
    // The shown height is 1280 * 390 / 720 = 693.3 pixels, which leaves about 75.3 above and
    // below.
    EXPECT_NEAR(fit.offset.y, (844 - 1280 * 390.0f / 720) / 2, 1e-3f);
}

TEST(ScreenFit, OutputPointsMapToTheScreenFromItsLowerLeftAndClampIntoIt) {
    const ScreenFit fit = FitScreen({768, 1024}, 720, 1280);
    // The scale is 1024 / 1280 = 0.8, so the screen shows 576 pixels wide between bars of 96.
    // Output y runs down and screen y runs up, so y 0 becomes 1280.
    EXPECT_EQ(fit.ToScreen({96, 0}), glm::vec2(0, 1280));
    EXPECT_EQ(fit.ToScreen({672, 1024}), glm::vec2(720, 0));
    EXPECT_EQ(fit.ToScreen({0, 512}), glm::vec2(0, 640)) << "a press in a bar lands at the edge";
}

TEST(ScreenFit, TheSafeAreaTakesTheInsetsThatReachIntoTheScreen) {
    const glm::vec2 phone{390, 844};
    const ScreenFit fit = FitScreen(phone, 720, 1280);
    const engine::Rect safe = engine::SafeAreaOf(fit, phone, {0, 47, 0, 34});
    // The scale is 390 / 720, about 0.542, so the 34 pixels at the bottom take about 62.8 units
    // and the 47 at the top about 86.8.
    EXPECT_NEAR(safe.position.y, 34 / fit.scale, 0.5f);
    EXPECT_NEAR(safe.Max().y, 1558 - 47 / fit.scale, 0.5f);
    EXPECT_EQ(safe.position.x, 0.0f);
    EXPECT_EQ(safe.size.x, 720.0f);

    const glm::vec2 tablet{768, 1024};
    const engine::Rect beside =
        engine::SafeAreaOf(FitScreen(tablet, 720, 1280), tablet, {40, 0, 40, 0});
    EXPECT_EQ(beside.size.x, 720.0f) << "insets within the pillar bars take nothing";
}

}  // namespace
