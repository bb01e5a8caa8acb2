// Random pushes: the value's range and sign, the order of the three draws, and the engine's
// shared generator behind the overloads that take none.
#include "framework/utility/RigidbodyExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

namespace {

using VX::Extensions::RigidbodyExtension;

struct RecordingBody {
    std::vector<glm::vec3> forces;
    void AddForce(const glm::vec3& force) { forces.push_back(force); }
};

TEST(RigidbodyExtensionTest, ValueLiesInTheRangeWithEitherSignAboutEqually) {
    // A fixed seed: the same counts on every run, well inside bounds over five deviations wide.
    engine::Random random(17);
    int negative = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = RigidbodyExtension::GetRandomValue(2.0f, 5.0f, random);
        EXPECT_GE(std::abs(value), 2.0f);
        EXPECT_LE(std::abs(value), 5.0f);
        negative += value < 0 ? 1 : 0;
    }
    EXPECT_GT(negative, 4750);
    EXPECT_LT(negative, 5250);
}

TEST(RigidbodyExtensionTest, DashPushesOnceWithThreeDrawsInTheOrderXYZ) {
    engine::Random random(8);
    engine::Random same(8);
    RecordingBody body;
    RigidbodyExtension::RandomDash(body, 1.0f, 3.0f, random);
    ASSERT_EQ(body.forces.size(), 1u);
    const float x = RigidbodyExtension::GetRandomValue(1.0f, 3.0f, same);
    const float y = RigidbodyExtension::GetRandomValue(1.0f, 3.0f, same);
    const float z = RigidbodyExtension::GetRandomValue(1.0f, 3.0f, same);
    EXPECT_EQ(body.forces[0], glm::vec3(x, y, z));
}

TEST(RigidbodyExtensionTest, WithoutAGeneratorTheEnginesIsUsed) {
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine.GetRandom().Seed(21);
    engine::Random same(21);
    RecordingBody body;
    RecordingBody expected;
    RigidbodyExtension::RandomDash(body, 0.5f, 4.0f, engine);
    RigidbodyExtension::RandomDash(expected, 0.5f, 4.0f, same);
    EXPECT_EQ(body.forces, expected.forces);
    EXPECT_EQ(RigidbodyExtension::GetRandomValue(0.5f, 4.0f, engine),
              RigidbodyExtension::GetRandomValue(0.5f, 4.0f, same));
}

}  // namespace
