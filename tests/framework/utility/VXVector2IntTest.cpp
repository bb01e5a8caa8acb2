// The integer vector: truncation toward zero, the values no int can hold, wrapping sums.
#include "framework/utility/VXVector2Int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

using VX::Utility::VXVector2Int;

// Values go in through the constructor or SetFromVector2 and are compared as whole vectors. The
// tables sit at the edges of the int range, where neighbouring floats are 128 or 256 apart.
struct TruncationCase {
    glm::vec2 from;
    VXVector2Int expected;
};

TEST(VXVector2IntTest, FloatsTruncateTowardZero) {
    const TruncationCase cases[] = {
        {{2.9f, -2.9f}, {2, -2}},
        {{-0.5f, 0.99f}, {0, 0}},
        {{-7.0f, 7.0f}, {-7, 7}},
        {{-2147483648.0f, 2147483520.0f}, {INT32_MIN, 2147483520}},  // the ends floats reach
    };
    for (const TruncationCase& test : cases) {
        EXPECT_EQ(VXVector2Int(test.from), test.expected) << test.from.x << ", " << test.from.y;
        // Starting from 5, 5 shows a component that the setter failed to write.
        VXVector2Int set{5, 5};
        set.SetFromVector2(test.from);
        EXPECT_EQ(set, test.expected);
    }
    EXPECT_EQ(VXVector2Int(-3, 4).GetVector2(), glm::vec2(-3, 4));
}

TEST(VXVector2IntTest, FloatsNoIntCanHoldAreRefusedAndChangeNothing) {
    // 2147483648 is one past the largest int, and -2147483904 is the next float below the
    // smallest. NaN compares false with everything, so a test for too low or too high would let it
    // through.
    const float values[] = {2147483648.0f, -2147483904.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        VXVector2Int vector{1, 2};
        // The good x comes before the bad y, so both have to be checked before either is stored;
        // otherwise x would already be 0.
        EXPECT_THROW(vector.SetFromVector2({0.0f, value}), std::out_of_range) << value;
        EXPECT_THROW(vector.SetFromVector2({value, 0.0f}), std::out_of_range) << value;
        EXPECT_EQ(vector, VXVector2Int(1, 2));
    }
}

TEST(VXVector2IntTest, AddSumsEachComponentAndWrapsPastTheRange) {
    VXVector2Int vector{3, -4};
    vector.Add({-5, 10});
    EXPECT_EQ(vector, VXVector2Int(-2, 6));
    // Signed overflow is undefined in C++, so the wrap cannot come from a plain int addition.
    VXVector2Int edge{INT32_MAX, INT32_MIN};
    edge.Add({1, -1});
    EXPECT_EQ(edge, VXVector2Int(INT32_MIN, INT32_MAX));
}

}  // namespace
