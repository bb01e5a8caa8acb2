// Canvas groups: what a subtree inherits (alpha multiplied, flags and-ed, disabled
// groups left out) and a group that stops raycasts letting the pointer through.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UserInterface.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using engine::CanvasGroup;

// Builds small trees of interface objects and reads back the settings CanvasGroup works out for a
// node, or what a raycast hits. A node's own group counts together with those of its ancestors.
class CanvasGroupTest : public UiTest {};

TEST_F(CanvasGroupTest, SettingsAreInheritedThroughEnabledGroupsOnly) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& panel = AddBox(canvas, "Panel", {{0, 0}, {100, 100}});
    auto& panelGroup = panel.AddComponent<CanvasGroup>();
    panelGroup.SetAlpha(0.5f);
    engine::SceneObject& row = AddBox(panel, "Row", {{0, 0}, {100, 50}});
    auto& rowGroup = row.AddComponent<CanvasGroup>();
    rowGroup.SetAlpha(0.0f);
    rowGroup.SetInteractable(false);
    rowGroup.SetBlocksRaycasts(false);
    rowGroup.SetEnabled(false);
    engine::SceneObject& cell = AddBox(row, "Cell", {{0, 0}, {50, 50}});
    auto& cellGroup = cell.AddComponent<CanvasGroup>();
    cellGroup.SetAlpha(0.5f);
    cellGroup.SetBlocksRaycasts(false);

    const CanvasGroup::Settings atCell = CanvasGroup::Inherited(cell);
    // Panel and cell give 0.5 * 0.5 = 0.25. The disabled row would have made it 0.
    EXPECT_FLOAT_EQ(atCell.alpha, 0.25f);
    EXPECT_TRUE(atCell.interactable);
    // Comes from the cell's own group, since the row's identical setting is not counted.
    EXPECT_FALSE(atCell.blocksRaycasts);
    EXPECT_FLOAT_EQ(CanvasGroup::Inherited(row).alpha, 0.5f) << "the disabled group counts not";

    // Enabled, the row brings in its alpha of 0 and its interactable flag without being set again.
    rowGroup.SetEnabled(true);
    const CanvasGroup::Settings withRow = CanvasGroup::Inherited(cell);
    EXPECT_FLOAT_EQ(withRow.alpha, 0.0f);
    EXPECT_FALSE(withRow.interactable);
    // With no group on it or above it, the canvas blocks raycasts by default.
    EXPECT_TRUE(CanvasGroup::Inherited(canvas).blocksRaycasts);

    // Alpha is clamped to 1 at the top.
    panelGroup.SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(panelGroup.Alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, AGroupThatStopsRaycastsLetsThePointerThroughItsWholeSubtree) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& back = AddImage(canvas, "Back", {{0, 0}, {720, 1280}});
    engine::SceneObject& panel = AddBox(canvas, "Panel", {{0, 0}, {400, 400}});
    auto& group = panel.AddComponent<CanvasGroup>();
    engine::SceneObject& holder = AddBox(panel, "Holder", {{0, 0}, {400, 400}});
    engine::SceneObject& button = AddImage(holder, "Button", {{100, 100}, {100, 100}});
    const glm::vec2 onButton(150, 150);
    // The panel and holder sit at the origin, so the button covers 100 to 200 on both axes. It
    // also lies over the back image.
    ASSERT_EQ(engine.Ui().Raycast(onButton), &button);

    group.SetBlocksRaycasts(false);
    // The button is two levels below the group, so the setting passes through the holder, which
    // has no group.
    EXPECT_EQ(engine.Ui().Raycast(onButton), &back);
    // Zero alpha alone does not let the pointer through; only the raycast flag does.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(engine.Ui().Raycast(onButton), &button) << "a faded group still blocks";
}

}  // namespace
}  // namespace ui_test
