// The easing curves: exact ends, values inside the way, the back curves' overshoot and the
// names data files use.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
namespace {

// Checks the easing curves by calling Evaluate directly, with no engine or tween running. Loops up
// to easeCount turn an index into a curve, so a new enumerator is picked up by the checks on the
// ends and on the names. Values inside the way come from a table with one row per curve, which
// needs a new row by hand. The back curves' swing is measured by sampling the whole way and
// keeping the extreme value.
constexpr std::size_t easeCount = EnumCount<Ease>();

// The cast assumes enumerators numbered from zero without gaps; a gap would turn an index into a
// value that names no curve.
Ease EaseAt(std::size_t index) {
    return static_cast<Ease>(index);
}

// Takes 1001 evenly spaced samples, both ends included. The true minimum can fall between two
// samples, so callers compare with a tolerance. Starting from 1 is harmless because the sample at
// 0 already brings the result down to 0 or below.
float Lowest(Ease ease, float overshoot) {
    float lowest = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
        lowest = std::min(lowest, Evaluate(ease, static_cast<float>(i) / 1000.0f, overshoot));
    }
    return lowest;
}

float Highest(Ease ease, float overshoot) {
    float highest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        highest = std::max(highest, Evaluate(ease, static_cast<float>(i) / 1000.0f, overshoot));
    }
    return highest;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndStaysThereOutside) {
    for (std::size_t i = 0; i < easeCount; ++i) {
        const Ease ease = EaseAt(i);
        // Adds the curve's name to any failure below, which would otherwise show only the line
        // shared by the whole loop.
        SCOPED_TRACE(EnumName(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f);
        // No jump at the ends (circular curves are steepest there): a hair inside, nearly there.
        EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.01f);
        // For a circular out curve, 1e-5 inside the start gives about sqrt(2e-5) = 0.0045, which
        // is why the tolerance is as wide as 0.01.
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
    }
}

struct InsideCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

class EaseInsideTest : public ::testing::TestWithParam<InsideCase> {};

// The table's values are rounded to seven decimals, so they are compared within 2e-5. For example,
// InBack follows t * t * ((s + 1) * t - s); with s = 1.70158 a quarter gives 0.0625 * (0.675395 -
// 1.70158) = -0.0641366.
TEST_P(EaseInsideTest, MatchesTheCurveAtAQuarterAndHalfway) {
    const InsideCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 2e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 2e-5f);
}

// Worked out by hand from each curve's formula. Every in-out curve is halfway at the
// middle and at a quarter stands at half of its in curve's value halfway.
INSTANTIATE_TEST_SUITE_P(Curves, EaseInsideTest,
                         ::testing::Values(InsideCase{Ease::Linear, 0.25f, 0.5f},
                                           InsideCase{Ease::InSine, 0.0761205f, 0.2928932f},
                                           InsideCase{Ease::OutSine, 0.3826834f, 0.7071068f},
                                           InsideCase{Ease::InOutSine, 0.1464466f, 0.5f},
                                           InsideCase{Ease::InQuad, 0.0625f, 0.25f},
                                           InsideCase{Ease::OutQuad, 0.4375f, 0.75f},
                                           InsideCase{Ease::InOutQuad, 0.125f, 0.5f},
                                           InsideCase{Ease::InCubic, 0.015625f, 0.125f},
                                           InsideCase{Ease::OutCubic, 0.578125f, 0.875f},
                                           InsideCase{Ease::InOutCubic, 0.0625f, 0.5f},
                                           InsideCase{Ease::InCirc, 0.0317542f, 0.1339746f},
                                           InsideCase{Ease::OutCirc, 0.6614378f, 0.8660254f},
                                           InsideCase{Ease::InOutCirc, 0.0669873f, 0.5f},
                                           InsideCase{Ease::InBack, -0.0641366f, -0.0876975f},
                                           InsideCase{Ease::OutBack, 0.8174097f, 1.0876975f},
                                           InsideCase{Ease::InOutBack, -0.0996818f, 0.5f},
                                           InsideCase{Ease::InBounce, 0.0273438f, 0.234375f},
                                           InsideCase{Ease::OutBounce, 0.4726563f, 0.765625f},
                                           InsideCase{Ease::InOutBounce, 0.1171875f, 0.5f},
                                           InsideCase{Ease::InElastic, -0.0055243f, -0.015625f},
                                           InsideCase{Ease::OutElastic, 0.9116117f, 1.015625f},
                                           InsideCase{Ease::InOutElastic, -0.0078125f, 0.5f}),
                         [](const ::testing::TestParamInfo<InsideCase>& info) {
                             // GoogleTest builds the test's name from this, so it must be unique
                             // in the suite and hold only letters, digits and underscores.
                             return std::string(EnumName(info.param.ease));
                         });

TEST(EaseTest, TheDefaultOvershootSwingsATenthPastTheEnds) {
    // With s = 1.70158 the curve is lowest near t = 0.42, at -4s^3 / (27(s + 1)^2), about -0.1.
    // OutBack is its mirror image, hence 1.1 below.
    EXPECT_NEAR(Lowest(Ease::InBack, defaultOvershoot), -0.1f, 1e-3f);
    EXPECT_NEAR(Highest(Ease::OutBack, defaultOvershoot), 1.1f, 1e-3f);
    // Each half of the in-out curve swings about as far as the one-sided curves.
    EXPECT_NEAR(Lowest(Ease::InOutBack, defaultOvershoot), -0.1f, 2e-3f);
    EXPECT_NEAR(Highest(Ease::InOutBack, defaultOvershoot), 1.1f, 2e-3f);
}

TEST(EaseTest, MoreOvershootSwingsFurtherAndNoneLeavesTheCubicCurves) {
    // An overshoot of 3 reaches -0.25 at t = 0.5, from 0.25 * (4 * 0.5 - 3).
    EXPECT_LT(Lowest(Ease::InBack, 3.0f), Lowest(Ease::InBack, defaultOvershoot));
    EXPECT_GT(Highest(Ease::OutBack, 3.0f), Highest(Ease::OutBack, defaultOvershoot));
    for (const float t : {0.1f, 0.25f, 0.5f, 0.7f, 0.9f}) {
        // With s = 0 the back formula shrinks to t * t * t. The two may still round differently,
        // so a few units in the last place are allowed.
        EXPECT_FLOAT_EQ(Evaluate(Ease::InBack, t, 0.0f), Evaluate(Ease::InCubic, t)) << t;
        EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, t, 0.0f), Evaluate(Ease::OutCubic, t)) << t;
        EXPECT_FLOAT_EQ(Evaluate(Ease::InOutBack, t, 0.0f), Evaluate(Ease::InOutCubic, t)) << t;
    }
    // Overshoot shapes the back curves only.
    EXPECT_EQ(Evaluate(Ease::OutQuad, 0.3f, 5.0f), Evaluate(Ease::OutQuad, 0.3f));
}

TEST(EaseTest, DataFilesNameEveryCurveOnce) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < easeCount; ++i) {
        const std::string_view name = EnumName(EaseAt(i));
        EXPECT_FALSE(name.empty()) << i;
        // Inserting reports false for a name already in the set, which catches two curves sharing
        // one. The set keeps views, so the characters behind a name must outlive its pass through
        // the loop.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(EnumFromName<Ease>(name), EaseAt(i));
    }
    EXPECT_EQ(EnumFromName<Ease>("OutBack"), Ease::OutBack);
    // Lookup is case-sensitive, and an unknown name gives an empty optional rather than some
    // default curve.
    EXPECT_EQ(EnumFromName<Ease>("outback"), std::nullopt);
    // Ties the count to the last enumerator: a curve added after InOutElastic makes this fail
    // until the line is updated.
    EXPECT_EQ(easeCount, static_cast<std::size_t>(Ease::InOutElastic) + 1);
}

}  // namespace
}  // namespace engine
