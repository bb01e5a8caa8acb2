// The ready-made controls: a text, and a switch whose label and box take the click and whose
// check mark shows its state.
#include "engine/ui/DefaultControls.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// Checks the objects that DefaultControls builds by looking up their components and children by
// path, then taps a placed switch on a canvas. Tap positions are taken from the laid-out screen
// rectangles, so the tests do not depend on the control's default size.
class DefaultControlsTest : public ui_test::UiTest {
  protected:
    // Filled by position; the distinct names let the tests tell which sprite ended up on which
    // image.
    engine::DefaultControls::Resources sprites{"panel", "box", "tick", "knob"};
};

TEST_F(DefaultControlsTest, ATextControlIsARectangleWithAText) {
    auto made = engine::DefaultControls::CreateText(sprites);
    EXPECT_NE(made->GetComponent<engine::RectTransform>(), nullptr);
    EXPECT_NE(made->GetComponent<engine::Text>(), nullptr);
}

TEST_F(DefaultControlsTest, ASwitchFlipsWhereverItIsClickedAndShowsItsCheckMarkWhileOn) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& placed = canvas.AddChild(engine::DefaultControls::CreateToggle(sprites));
    auto& toggle = *placed.GetComponent<engine::Toggle>();
    RectOf(placed).SetAnchoredPosition({200, 300});
    const auto* mark = placed.Find("Background/Checkmark")->GetComponent<engine::Image>();
    EXPECT_EQ(placed.Find("Background")->GetComponent<engine::Image>()->Sprite(), "box");
    EXPECT_EQ(mark->Sprite(), "tick");
    // The switch is on when created, so the first tap must turn it off.
    ASSERT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark->IsEnabled());

    // The centre of the whole control lies on the label rather than on the box.
    Tap(RectOf(placed).ScreenRect().Center());
    Frame();
    EXPECT_FALSE(toggle.IsOn()) << "the label takes the click";
    EXPECT_FALSE(mark->IsEnabled());
    // The box is a child without its own Toggle to look up, so its click has to reach the one on
    // the parent.
    Tap(RectOf(*placed.Find("Background")).ScreenRect().Center());
    Frame();
    EXPECT_TRUE(toggle.IsOn()) << "and so does the box";
    EXPECT_TRUE(mark->IsEnabled());
}

}  // namespace
