// Plain shapes land where the camera projects them, in their colour or their material's.
#include <glm/common.hpp>

#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/engine/render/WorldFixture.h"

namespace {

// Each test adds one shape to the fixture's world, draws it into the fixture's painter and
// measures the vertices painted in one colour. The expected bounds come from the same view,
// through Screen and PixelsPerUnit, so the numbers follow the camera. Colour is what tells the
// painted shapes apart.
const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};

class ShapeRendererTest : public engine::test::WorldFixture {
  protected:
    engine::ShapeRenderer& AddShape(engine::ShapeKind kind, const glm::vec3& position,
                                    const glm::vec3& scale) {
        engine::SceneObject& object = AddObject("Shape", position);
        object.GetTransform().SetLocalScale(scale);
        auto& shape = object.AddComponent<engine::ShapeRenderer>();
        shape.shape = kind;
        shape.color = red;
        return shape;
    }

    static void ExpectBounds(const engine::Rect& actual, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(actual.Min().x, min.x, 0.01f);
        EXPECT_NEAR(actual.Min().y, min.y, 0.01f);
        EXPECT_NEAR(actual.Max().x, max.x, 0.01f);
        EXPECT_NEAR(actual.Max().y, max.y, 0.01f);
    }
};

// The scale is the full extent: x runs 1 ± 4/2, from -1 to 3, and z runs -2 ± 2/2, from -3 to -1,
// all at y 0.
TEST_F(ShapeRendererTest, AFlatRectIsItsProjectedUnitSquare) {
    AddShape(engine::ShapeKind::FlatRect, {1.0f, 0.0f, -2.0f}, {4.0f, 1.0f, 2.0f})
        .Draw(painter, View());
    // The near corners are farther apart than the far ones: bounds from all four.
    glm::vec2 min(1e9f);
    glm::vec2 max(-1e9f);
    for (const glm::vec3 corner :
         {glm::vec3(-1, 0, -3), glm::vec3(3, 0, -3), glm::vec3(3, 0, -1), glm::vec3(-1, 0, -1)}) {
        min = glm::min(min, Screen(corner));
        max = glm::max(max, Screen(corner));
    }
    EXPECT_EQ(painter.vertices.size(), 6u);
    ExpectBounds(painter.BoundsOf(red), min, max);
}

TEST_F(ShapeRendererTest, ABillboardStandsUprightAtItsWorldSize) {
    AddShape(engine::ShapeKind::Billboard, {0.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.5f})
        .Draw(painter, View());
    // Half of the 0.5 scale, in pixels at the depth of the shape's centre. The centre at y 1 and
    // the height of 2 put the edges at y 0 and y 2.
    const float halfWidth = 0.25f * View().PixelsPerUnit({0.0f, 1.0f, 0.0f});
    ExpectBounds(painter.BoundsOf(red), {360.0f - halfWidth, Screen({0, 0, 0}).y},
                 {360.0f + halfWidth, Screen({0, 2, 0}).y});
}

TEST_F(ShapeRendererTest, AMaterialColourWinsOverTheColour) {
    engine::Material material;
    const glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
    material.SetColor("_TopColor", blue);
    engine::ShapeRenderer& ball =
        AddShape(engine::ShapeKind::Ball, {0.0f, 0.0f, 0.0f}, glm::vec3(0.5f));
    ball.material = &material;
    ball.Draw(painter, View());
    // An empty size means that no vertex was painted in the shape's own red.
    EXPECT_EQ(painter.BoundsOf(red).size, glm::vec2(0.0f));
    // A ball's scale is its radius, not its width, so 0.5 spans one whole unit.
    const float radius = 0.5f * View().PixelsPerUnit({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(painter.BoundsOf(blue).size.x, 2.0f * radius, 0.5f);
}

}  // namespace
