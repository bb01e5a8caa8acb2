// Float curves: Hermite segments between keys, flat outside them, and the data form.
#include "engine/anim/AnimationCurve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "engine/data/LoadContext.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using ::testing::HasSubstr;

// Checks the curve's values against numbers worked out by hand, the keys its constructors refuse,
// and its reading from JSON. The value tests go through tables of time and expected value. The
// data tests wrap a piece of JSON as a field of a made-up asset file, so that an error can be
// checked for both the file and the field it names.
struct Sample {
    float time;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
        EXPECT_FLOAT_EQ(curve.Evaluate(sample.time), sample.value) << "at " << sample.time;
    }
}

TEST(AnimationCurveTest, LinearCurveIsTheStraightLineAndFlatOutside) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 1, 1),
                  {{0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {-3, 0}, {7, 1}});
    // A falling line that does not start at zero: it loses 5 per unit of time, so 2.5 gives 10 -
    // 0.5 * 5 = 7.5. Times 0 and 5 lie outside and read the end values.
    ExpectSamples(AnimationCurve::Linear(2, 10, 4, 0),
                  {{2, 10}, {2.5f, 7.5f}, {3, 5}, {4, 0}, {0, 10}, {5, 0}});
}

TEST(AnimationCurveTest, FlatTangentsEaseInAndOutOverTheSegmentsWidth) {
    // Zero tangents make each segment 3s^2 - 2s^3 of the way from one value to the next.
    const AnimationCurve curve({{1, 10, 0, 0}, {3, 20, 0, 0}, {4, 0, 0, 0}});
    // At 1.5 the first segment is a quarter done: 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way
    // from 10 to 20, which is 11.5625. The last segment is half as wide and falls, and its middle
    // is still halfway, at 10.
    ExpectSamples(
        curve, {{1, 10}, {1.5f, 11.5625f}, {2, 15}, {2.5f, 18.4375f}, {3, 20}, {3.5f, 10}, {4, 0}});
    // Eased: slow at both ends, so a tenth of the time covers less than a tenth of the way.
    EXPECT_LT(curve.Evaluate(1.2f), 11.0f);
    EXPECT_GT(curve.Evaluate(2.8f), 19.0f);
}

TEST(AnimationCurveTest, TangentsBendTheSegment) {
    // Leaving steeply and arriving flat: ahead of the straight line all the way.
    const AnimationCurve curve({{0, 0, 0, 3}, {1, 1, 0, 0}});
    // Halfway, the two values weigh a half each and the leaving tangent an eighth: 0.5 + 3 * 0.125
    // = 0.875. The last number of a key is therefore its leaving tangent.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.875f);
    EXPECT_GT(curve.Evaluate(0.1f), 0.1f);
}

TEST(AnimationCurveTest, FewKeysGiveConstants) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    // The steep tangents must have no effect, as one key makes no segment to bend.
    const AnimationCurve single({{0.5f, 3, 100, -100}});
    ExpectSamples(single, {{-1, 3}, {0.5f, 3}, {2, 3}});
}

TEST(AnimationCurveTest, NotANumberReadsAsBeforeTheFirstKey) {
    const AnimationCurve curve = AnimationCurve::Linear(0, 4, 1, 8);
    // NaN compares false with every number, so a key search needs a defined outcome for it: the
    // first value, 4, and not NaN.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 4.0f);
}

TEST(AnimationCurveTest, KeysOutOfOrderOrNotFiniteAreRefused) {
    const float infinity = std::numeric_limits<float>::infinity();
    // In turn: a time that goes back, a time used twice, an infinite value and a NaN tangent.
    // Times must strictly increase, and every number of a key must be finite.
    const std::vector<std::vector<Keyframe>> bad = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}},
        {{0, 0, 0, 0}, {0, 1, 0, 0}},
        {{0, infinity, 0, 0}},
        {{0, 0, 0, std::nanf("")}},
    };
    for (const std::vector<Keyframe>& keys : bad) {
        EXPECT_THROW(AnimationCurve{keys}, std::invalid_argument);
    }
    // Both ends at time 1 leave no width to take a slope over.
    EXPECT_THROW(AnimationCurve::Linear(1, 0, 1, 1), std::invalid_argument);
}

class AnimationCurveDataTest : public ::testing::Test {
  protected:
    /// Reads `json` as the member "valueCurve" of a record.
    AnimationCurve Read(const char* json) {
        const nlohmann::json source = {{"valueCurve", nlohmann::json::parse(json)}};
        engine::LoadContext context("assets/Line.json", assets,
                                    [](std::string_view) -> const engine::Template& {
                                        // Not a DataError, so a curve that asked for a template
                                        // would fail the test instead of passing as bad data.
                                        throw std::logic_error("no templates here");
                                    });
        engine::Fields fields(source, context);
        AnimationCurve curve;
        fields.Add("valueCurve", curve);
        fields.RejectUnknown();
        return curve;
    }

    engine::AssetStore assets;
};

TEST_F(AnimationCurveDataTest, KeysAreRowsOfTimeValueAndTangents) {
    const AnimationCurve curve = Read(R"({"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]})");
    EXPECT_THAT(curve.Keys(), ::testing::ElementsAre(Keyframe{0, 0, 1, 1}, Keyframe{1, 1, 1, 1}));
    // Tangents of 1 on a segment rising 1 over a width of 1 give the straight line, so 0.3 reads
    // 0.3.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 0.3f);
    EXPECT_TRUE(Read(R"({"keys": []})").Keys().empty());
}

TEST_F(AnimationCurveDataTest, BadKeysNameTheFileAndField) {
    // Each text is valid JSON, so the refusal comes from reading the curve and not from the
    // parser: keys out of order, a row of three numbers instead of four, and a field the curve
    // does not have.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"keys": [[1, 0, 0, 0], [0, 1, 0, 0]]})", "does not come after"},
        {R"({"keys": [[0, 0, 0]]})", "expected"},
        {R"({"points": []})", "points"},
    };
    for (const auto& [json, fragment] : cases) {
        SCOPED_TRACE(json);
        try {
            Read(json);
            // Reached only when Read returns normally; an exception of another type leaves the
            // loop and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& error) {
            EXPECT_THAT(error.what(), HasSubstr("assets/Line.json"));
            EXPECT_THAT(error.what(), HasSubstr("valueCurve"));
            EXPECT_THAT(error.what(), HasSubstr(fragment));
        }
    }
}

}  // namespace
