// UI rectangles: anchors, pivot and stretching against the parent, the Transform
// agreeing with the anchored position, edges and sizes, and anchoring kept when the
// screen or a parent is resized.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using engine::Rect;

// Checks how anchors, pivot, anchored position and size delta become a rectangle on screen, and
// that the Transform's position stays at the pivot of that rectangle. A table of LayoutCase rows
// runs through one parameterized test that sets the five inputs on a child of a fixed parent and
// reads the result back in several forms. The tests on RectTransformTest then change something
// after the layout is set: the Transform, the parent, the offsets, the screen size or the scene.
// They compare both the reported rectangle and the Transform, since the two have to move together.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    /// On screen, inside a parent at (100, 200) of 400 x 300.
    Rect expected;
};

// GoogleTest finds this by argument type and prints the row's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.name;
}

// TEST_P needs the fixture and the parameter source in one class; GetParam comes from the second
// base.
class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Size is the parent's size times the anchor span, plus sizeDelta. The pivot sits at the point
// between the anchors that the pivot fraction picks, shifted by anchoredPosition, and the
// lower-left corner lies pivot times size before it.
TEST_P(RectLayoutTest, ChildRectFollowsAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    engine::SceneObject& parent = AddBox(AddCanvas("Canvas"), "Parent", {{100, 200}, {400, 300}});
    engine::SceneObject& child = parent.AddChild(std::make_unique<engine::SceneObject>("Child"));
    auto& rect = child.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(c.anchorMin);
    rect.SetAnchorMax(c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);

    EXPECT_EQ(rect.ScreenRect(), c.expected);
    EXPECT_EQ(rect.Size(), c.expected.size);
    // The parent's pivot is its lower-left corner, at (100, 200).
    EXPECT_EQ(rect.RectInParent().position, c.expected.position - glm::vec2(100, 200));
    EXPECT_EQ(rect.ParentRect(), (Rect{{0, 0}, {400, 300}}));
    // For UpperRightCorner this is (440, 440) + (50, 40) = (490, 480), which is the parent's
    // corner (500, 500) moved by (-10, -20).
    EXPECT_EQ(glm::vec2(child.GetTransform().Position()),
              c.expected.position + c.pivot * c.expected.size)
        << "the world position is the pivot in screen pixels";
    EXPECT_EQ(rect.AnchoredPosition(), c.anchoredPosition);
}

// PartlyStretchedOffCentre, worked through: the width is 400 * (0.75 - 0.25) = 200, the pivot lies
// at x = 100 + 200 + 10 = 310, so the left edge is 310 - 100 = 210. In StretchedWithMargins a
// negative sizeDelta shrinks the child: 400 - 20 = 380. The names become parts of test names, so
// they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Centred",
                   {0.5, 0.5},
                   {0.5, 0.5},
                   {0.5, 0.5},
                   {0, 0},
                   {100, 50},
                   {{250, 325}, {100, 50}}},
        LayoutCase{"UpperRightCorner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -20},
                   {50, 40},
                   {{440, 440}, {50, 40}}},
        LayoutCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5, 0.5},
                   {0, 0},
                   {-20, -40},
                   {{110, 220}, {380, 260}}},
        LayoutCase{
            "BottomStrip", {0, 0}, {1, 0}, {0.5, 0}, {0, 10}, {0, 30}, {{100, 210}, {400, 30}}},
        LayoutCase{"LowerLeftPivotOnCentre",
                   {0.5, 0.5},
                   {0.5, 0.5},
                   {0, 0},
                   {5, 5},
                   {10, 10},
                   {{305, 355}, {10, 10}}},
        LayoutCase{"PartlyStretchedOffCentre",
                   {0.25, 0},
                   {0.75, 1},
                   {0.5, 0.5},
                   {10, 0},
                   {0, 0},
                   {{210, 200}, {200, 300}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, CanvasCoversTheScreenWhateverItsOwnLayoutSays) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    // These settings would give an ordinary child a different rectangle; on a canvas they have no
    // effect on the result.
    RectOf(canvas).SetAnchorMax(glm::vec2(0.5f));
    RectOf(canvas).SetSizeDelta({10, 10});
    EXPECT_EQ(RectOf(canvas).ScreenRect(), (Rect{{0, 0}, {720, 1280}}));
    // The Transform sits in the middle of the 720 x 1280 screen.
    EXPECT_EQ(glm::vec2(canvas.GetTransform().Position()), glm::vec2(360, 640));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    engine::SceneObject& panel = AddBox(AddCanvas("Canvas"), "Panel", {{100, 200}, {400, 300}});
    // Label starts at (110, 210) on screen: the panel's corner plus its own (10, 10).
    engine::SceneObject& label = AddBox(panel, "Label", {{10, 10}, {50, 20}});
    engine::RectTransform& rect = RectOf(label);

    // A label rising 100 units rises 100 pixels.
    label.GetTransform().SetPosition(label.GetTransform().Position() + glm::vec3(0, 100, 0));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10, 110));
    EXPECT_EQ(rect.ScreenRect(), (Rect{{110, 310}, {50, 20}}));

    // The opposite direction: the new anchored position has to reach the Transform, at 100 - 5 =
    // 95 and 200 + 0 = 200.
    rect.SetAnchoredPosition({-5, 0});
    EXPECT_EQ(glm::vec2(label.GetTransform().Position()), glm::vec2(95, 200));

    // The parent's move carries the child along on screen, leaving its anchored position.
    RectOf(panel).SetAnchoredPosition({300, 200});
    EXPECT_EQ(rect.ScreenRect(), (Rect{{295, 200}, {50, 20}}));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-5, 0));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionAndReadsTheAnchorsAfresh) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& display = AddBox(canvas, "Display", {{500, 1000}, {200, 100}});
    engine::SceneObject& label = AddBox(canvas, "Label", {{50, 60}, {40, 20}});

    // The label stays where it was on screen, so its anchored position must change: measured from
    // Display's corner it is (50 - 500, 60 - 1000) = (-450, -940).
    label.SetParent(&display);
    EXPECT_EQ(RectOf(label).ScreenRect(), (Rect{{50, 60}, {40, 20}}));
    EXPECT_EQ(RectOf(label).AnchoredPosition(), glm::vec2(-450, -940));
}

TEST_F(RectTransformTest, OffsetsSetTheEdgesAndSizeKeepsTheAnchors) {
    engine::SceneObject& panel = AddBox(AddCanvas("Canvas"), "Panel", {{100, 200}, {400, 300}});
    // The empty rectangle leaves a box of no size with anchors and pivot at the lower-left corner;
    // the next two setters stretch it over the panel and centre its pivot.
    engine::SceneObject& fill = AddBox(panel, "Fill", {});
    engine::RectTransform& rect = RectOf(fill);
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5, 0.5});

    // Offsets run from the anchors to the edges. The panel spans (100, 200) to (500, 500), so the
    // edges land at (110, 220) and (470, 460), a size of 360 x 240.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    EXPECT_EQ(rect.ScreenRect(), (Rect{{110, 220}, {360, 240}}));
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, -40));

    // A wipe narrowing around its centre: the height and the centre stay.
    rect.SetSize({100, rect.Size().y});
    EXPECT_EQ(rect.ScreenRect(), (Rect{{240, 220}, {100, 240}}));
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1, 1));
}

TEST_F(RectTransformTest, ScreenResizeKeepsAnchoredPositionsAndStretchedSizes) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& badge = AddBox(canvas, "Badge", {});
    RectOf(badge).SetAnchorMin({1, 1});
    RectOf(badge).SetAnchorMax({1, 1});
    RectOf(badge).SetPivot({1, 1});
    RectOf(badge).SetAnchoredPosition({-20, -20});
    RectOf(badge).SetSizeDelta({100, 50});
    engine::SceneObject& panel = AddBox(canvas, "Panel", {});
    // The minimum anchor is still zero from AddBox, so the panel stretches, with a margin of 20 on
    // each side.
    RectOf(panel).SetAnchorMax({1, 1});
    RectOf(panel).SetAnchoredPosition({20, 20});
    RectOf(panel).SetSizeDelta({-40, -40});
    // Hidden while the screen changes, in place when shown.
    engine::SceneObject& corner = AddBox(panel, "Corner", {});
    RectOf(corner).SetAnchorMin({0, 1});
    RectOf(corner).SetAnchorMax({0, 1});
    RectOf(corner).SetPivot({0, 1});
    RectOf(corner).SetSizeDelta({30, 30});
    panel.SetActive(false);

    // Nothing is set again after this; the new numbers come from the anchors. Badge ends 20 short
    // of the upper-right corner, at 1080 - 20 - 100 = 960 and 1920 - 20 - 50 = 1850.
    engine.Ui().GetScreen().SetSize(1080, 1920);

    EXPECT_EQ(RectOf(badge).ScreenRect(), (Rect{{960, 1850}, {100, 50}}));
    EXPECT_EQ(RectOf(badge).AnchoredPosition(), glm::vec2(-20, -20));
    EXPECT_EQ(RectOf(panel).ScreenRect(), (Rect{{20, 20}, {1040, 1880}}));
    // Corner hangs from the panel's upper-left corner, at y = 20 + 1880 = 1900, even though the
    // panel is inactive.
    EXPECT_EQ(glm::vec2(corner.GetTransform().Position()), glm::vec2(20, 1900))
        << "the Transform itself was moved, not only what the rectangle reports";
    EXPECT_EQ(engine.Ui().GetScreen().SafeArea(), (Rect{{0, 0}, {1080, 1920}}));
    // A zero width is refused with an exception.
    EXPECT_THROW(engine.Ui().GetScreen().SetSize(0, 1920), std::invalid_argument);
}

TEST_F(RectTransformTest, ACanvasInNoSceneLaysOutOnTheReferenceCanvasUntilPlaced) {
    // The screen is made different from the default first; otherwise the two sizes below could not
    // be told apart.
    engine.Ui().GetScreen().SetSize(1080, 1920);
    // Built by hand because AddCanvas would place the canvas in the active scene at once.
    auto built = std::make_unique<engine::SceneObject>("Built");
    built->AddComponent<engine::RectTransform>();
    built->AddComponent<engine::Canvas>();
    EXPECT_EQ(RectOf(*built).Size(),
              glm::vec2(engine::Screen::defaultWidth, engine::Screen::defaultHeight));
    // Ownership passes to the scene here, so the object is reached through the returned reference
    // from now on.
    engine::SceneObject& placed = engine.Scenes().GetActiveScene()->AddRoot(std::move(built));
    EXPECT_EQ(RectOf(placed).Size(), glm::vec2(1080, 1920));
}

TEST_F(RectTransformTest, ResizingAParentMovesTheChildrenAnchoredToItsEdges) {
    engine::SceneObject& wipe = AddBox(AddCanvas("Canvas"), "Wipe", {});
    RectOf(wipe).SetAnchorMin({0.5, 0.5});
    RectOf(wipe).SetAnchorMax({0.5, 0.5});
    RectOf(wipe).SetPivot({0.5, 0.5});
    RectOf(wipe).SetSizeDelta({400, 400});
    engine::SceneObject& edge = AddBox(wipe, "Edge", {});
    RectOf(edge).SetAnchorMin({1, 0.5});
    RectOf(edge).SetAnchorMax({1, 0.5});
    RectOf(edge).SetPivot({1, 0.5});
    RectOf(edge).SetSizeDelta({10, 10});
    // Wipe is centred on (360, 640) and reaches x = 560, so Edge, whose pivot is its right side,
    // starts at 550. ASSERT stops the test if this start is wrong.
    ASSERT_EQ(RectOf(edge).ScreenRect(), (Rect{{550, 635}, {10, 10}}));

    // Wipe narrows around its centre and its right side moves from 560 to 360 + 50 = 410. Edge has
    // to follow in its Transform with its anchored position still zero.
    RectOf(wipe).SetSize({100, 400});
    EXPECT_EQ(glm::vec2(edge.GetTransform().Position()), glm::vec2(410, 640));
    EXPECT_EQ(RectOf(edge).AnchoredPosition(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace ui_test
