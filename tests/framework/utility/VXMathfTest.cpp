// The clamped range remap, the nearest-component search and the smoothing step.
#include "framework/utility/VXMathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/core/NullReferenceError.h"

namespace {

using VX::Utility::VXMathf;

// SmoothDamp is run over many steps and then on single edge cases, Remap is checked against a
// table, and FindClosest is given components on objects placed under a shared root. SmoothDamp
// keeps its state in the velocity the caller passes in, so one run has to hand the same variable
// to each step.
struct SmoothCase {
    float smoothTime, deltaTime;
};

TEST(VXMathfTest, SmoothDampArrivesWithoutPassingTheTarget) {
    // The rows include a step longer than the smoothing time (0.25 s against 0.1 s) and a
    // smoothing time of zero, where a division by it would fail.
    const SmoothCase cases[] = {{0.5f, 1 / 60.0f}, {0.1f, 0.25f}, {2.0f, 1 / 30.0f}, {0, 0.1f}};
    const glm::vec3 target{10.0f, -4.0f, 2.0f};
    for (const SmoothCase& c : cases) {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float distance = glm::distance(position, target);
        for (int step = 0; step < 2000; ++step) {
            position = VXMathf::SmoothDamp(position, target, velocity, c.smoothTime, c.deltaTime);
            const float next = glm::distance(position, target);
            ASSERT_LE(next, distance) << "smooth time " << c.smoothTime << ", step " << step;
            // Distance alone would miss a step that passes the target and ends closer on the far
            // side. The run starts at x = 0 and the target is at 10, so a larger x means it was
            // passed.
            ASSERT_LE(position.x, target.x);
            distance = next;
        }
        EXPECT_LT(distance, 1e-3f) << "smooth time " << c.smoothTime;
    }
}

TEST(VXMathfTest, SmoothDampLandsOnTheTargetWhenAStepWouldPassIt) {
    // At 100 units a second, 0.1 s could cover 10 units with just 1 left to go. The result is the
    // exact target, and the velocity is cleared so that the next step does not carry on past it.
    glm::vec3 velocity{100.0f, 0.0f, 0.0f};
    const glm::vec3 landed =
        VXMathf::SmoothDamp({9.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, velocity, 0.5f, 0.1f);
    EXPECT_EQ(landed, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(velocity, glm::vec3(0.0f));

    // With no time passed, the velocity has to come back unchanged as well as the position.
    glm::vec3 still{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(VXMathf::SmoothDamp({0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, still, 0.5f, 0.0f),
              glm::vec3(0.0f))
        << "no time, no move";
    EXPECT_EQ(still, glm::vec3(1.0f, 2.0f, 3.0f));
}

// The source range runs from x1 to y1 and the target range from x2 to y2.
struct RemapCase {
    float value, x1, y1, x2, y2;
    float expected;
};

TEST(VXMathfTest, RemapMapsAndClampsBothWays) {
    // The value's share of the source range is carried over to the target: 8 on 10 to 0 is (8 -
    // 10) / (0 - 10) = 0.2, and 2.5 on 0 to 10 is 0.25, which lands on 200 - 25 = 175. A
    // zero-width source gives the start of the target.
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
        // The root owns the new object, so the returned marker is valid for as long as the
        // fixture's root.
        engine::SceneObject& object = root.AddChild(std::make_unique<engine::SceneObject>());
        object.GetTransform().SetLocalPosition(local);
        return &object.AddComponent<Marker>();
    }

    engine::SceneObject root;
};

TEST_F(FindClosestTest, ReturnsTheNearestByWorldPosition) {
    // Moving the root makes local and world positions disagree: by local position the marker at
    // the root's origin would win.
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
    // The same three markers in another order give another winner, so list order decides a tie,
    // not the order of creation.
    EXPECT_EQ(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{above, left, right}), above);
    Marker* nearer = At({0, 0, 2.9f});
    EXPECT_EQ(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{left, right, nearer}), nearer);
}

TEST_F(FindClosestTest, EmptyListOrNullElementIsAnError) {
    EXPECT_THROW(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{}), std::invalid_argument);
    // The null comes after a valid element, so checking just the first one would not be enough.
    EXPECT_THROW(VXMathf::FindClosest({0, 0, 0}, std::vector<Marker*>{At({1, 0, 0}), nullptr}),
                 VX::NullReferenceError);
}

}  // namespace
