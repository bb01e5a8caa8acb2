// Setting one edge of a stretched rectangle moves that edge only.
#include "framework/debugger/RectTransformExtensions.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

// Insets go in as positive distances from a stretched box's anchors, and the tests read them back
// as offsets and as a screen rectangle.
class RectTransformExtensionsTest : public ui_test::UiTest {};

TEST_F(RectTransformExtensionsTest, EachEdgeIsSetInFromItsAnchor) {
    engine::SceneObject& panel = AddBox(AddCanvas("Canvas"), "Panel", {{100, 100}, {400, 300}});
    engine::SceneObject& inner = AddBox(panel, "Inner", {{0, 0}, {0, 0}});
    engine::RectTransform& rect = RectOf(inner);
    rect.SetAnchorMax(glm::vec2(1.0f));

    RectTransformExtensions::SetLeft(rect, 10);
    RectTransformExtensions::SetBottom(rect, 7);
    RectTransformExtensions::SetRight(rect, 20);
    RectTransformExtensions::SetTop(rect, 5);
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 7));
    // Right and top insets are stored negated, because these edges lie inward of their anchors: 20
    // becomes -20.
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-20, -5));
    // Width is 400 - 10 - 20 = 370, height is 300 - 7 - 5 = 288.
    EXPECT_EQ(rect.ScreenRect(), (engine::Rect{{110, 107}, {370, 288}}));

    RectTransformExtensions::SetLeft(rect, 0);
    EXPECT_EQ(rect.ScreenRect(), (engine::Rect{{100, 107}, {380, 288}})) << "the others stay";
}

}  // namespace
