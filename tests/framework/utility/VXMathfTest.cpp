// The clamped range remap and the nearest-component search.
#include "framework/utility/VXMathf.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/events/NullReferenceError.h"

namespace {

using VX::Utility::VXMathf;

struct RemapCase {
    float value, x1, y1, x2, y2;
    float expected;
};

TEST(VXMathfTest, RemapMapsAndClampsBothWays) {
    const RemapCase cases[] = {
        {5, 0, 10, 100, 200, 150},  {-3, 0, 10, 100, 200, 100},    // below the source range
        {12, 0, 10, 100, 200, 200},                                // above it
        {7, 4, 4, 1, 2, 1},                                        // a source range of zero width
        {8, 10, 0, 0, 1, 0.2f},                                    // a descending source range
        {11, 10, 0, 0, 1, 0},       {2.5f, 0, 10, 200, 100, 175},  // a descending target range
        {-1, 0, 10, 200, 100, 200},
    };
    for (const RemapCase& test : cases) {
        EXPECT_FLOAT_EQ(VXMathf::Remap(test.value, test.x1, test.y1, test.x2, test.y2),
                        test.expected)
            << "Remap(" << test.value << ", " << test.x1 << ", " << test.y1 << ", " << test.x2
            << ", " << test.y2 << ")";
    }
}

struct Marker : engine::Component {};

class FindClosestTest : public ::testing::Test {
  protected:
    /// A marker on a new child of `root` at `local`, relative to the root.
    Marker* At(const glm::vec3& local) {
        engine::SceneObject& object = root.AddChild(std::make_unique<engine::SceneObject>());
        object.GetTransform().SetLocalPosition(local);
        return &object.AddComponent<Marker>();
    }

    engine::SceneObject root;
};

TEST_F(FindClosestTest, ReturnsTheNearestByWorldPosition) {
    root.GetTransform().SetLocalPosition({100, 0, 0});
    Marker* far = At({0, 0, 0});
    Marker* near = At({-95, 0, 0});
    // World positions: far at (100, 0, 0), near at (5, 0, 0).
    EXPECT_EQ(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{far, near}), near);
}

TEST_F(FindClosestTest, OnEqualDistancesTheEarlierWins) {
    Marker* left = At({-3, 0, 0});
    Marker* right = At({3, 0, 0});
    Marker* above = At({0, 3, 0});
    EXPECT_EQ(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{left, right, above}), left);
    EXPECT_EQ(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{above, left, right}), above);
    Marker* nearer = At({0, 0, 2.9f});
    EXPECT_EQ(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{left, right, nearer}), nearer);
}

TEST_F(FindClosestTest, EmptyListOrNullElementIsAnError) {
    EXPECT_THROW(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{}), std::invalid_argument);
    EXPECT_THROW(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{At({1, 0, 0}), nullptr}),
                 VX::NullReferenceError);
}

}  // namespace
