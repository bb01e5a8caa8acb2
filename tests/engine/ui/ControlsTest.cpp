// Buttons, switches and sliders driven through pointer dispatch: interactable or
// not, callbacks that throw or destroy their control, setting without notifying,
// and a slider following a drag.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture puts controls on one canvas and feeds them queued pointer actions, which Frame then
// dispatches. Results come back through the callbacks, either as names in the log that Take hands
// over and empties, or as values collected in a local vector. Tests must therefore call Frame
// between queuing input and checking what it did.
class ControlsTest : public UiTest {
  protected:
    ControlsTest() : canvas(AddCanvas("Canvas")) {}

    /// An image carrying a control of type T.
    template <class T>
    T& AddControl(engine::SceneObject& parent, const std::string& name, engine::Rect rect) {
        return AddImage(parent, name, rect).AddComponent<T>();
    }
    /// A button whose clicks write its name to the log.
    engine::Button& AddButton(engine::SceneObject& parent, const std::string& name,
                              engine::Rect rect) {
        auto& button = AddControl<engine::Button>(parent, name, rect);
        // The name is captured by value because the parameter is a reference that may be gone by
        // the time a click arrives.
        button.onClick.Add([this, name] { log.push_back(name); });
        return button;
    }

    engine::SceneObject& canvas;
};

TEST_F(ControlsTest, AButtonThatCannotBeUsedIsStillHitButDoesNotFire) {
    // Covers the whole area behind the front button. A click passing through an unusable front
    // button would log "Back".
    AddButton(canvas, "Back", {{0, 0}, {720, 1280}});
    engine::SceneObject& holder = AddBox(canvas, "Holder", {{0, 0}, {720, 1280}});
    engine::Button& front = AddButton(holder, "Front", {{100, 100}, {100, 100}});
    auto& group = holder.AddComponent<engine::CanvasGroup>();
    struct Case {
        const char* name;
        std::function<void(bool usable)> set;
    };
    // Three independent ways to make the button unusable. Each row is switched off and on again,
    // so the next one starts from a usable button.
    const Case cases[] = {
        {"own flag", [&](bool usable) { front.SetInteractable(usable); }},
        {"group above", [&](bool usable) { group.SetInteractable(usable); }},
        {"component disabled", [&](bool usable) { front.SetEnabled(usable); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(false);
        EXPECT_FALSE(front.IsInteractable());
        Tap({150, 150});
        Frame();
        EXPECT_THAT(Take(), IsEmpty());
        c.set(true);
        Tap({150, 150});
        Frame();
        EXPECT_THAT(Take(), ElementsAre("Front"));
    }
}

TEST_F(ControlsTest, AThrowingClickCallbackLogsOneErrorAndDispatchGoesOn) {
    engine::Button& first = AddButton(canvas, "First", {{0, 0}, {100, 100}});
    // Drops the logging callback that AddButton installed, leaving just the two below.
    first.onClick.Clear();
    first.onClick.Add([] { throw std::runtime_error("no money"); });
    first.onClick.Add([this] { log.push_back("after the throw"); });
    AddButton(canvas, "Second", {{200, 0}, {100, 100}});

    Tap({50, 50});
    Tap({250, 50});
    Frame();
    // The exception ends the first button's own callback list, so "after the throw" is missing,
    // but the second tap in the same frame still arrives.
    EXPECT_THAT(Take(), ElementsAre("Second"));
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                                 "First (engine::Button) OnPointerClick: no money"));
}

TEST_F(ControlsTest, AClickCallbackMayDestroyItsButton) {
    engine::SceneObject& object = AddImage(canvas, "Doomed", {{0, 0}, {100, 100}});
    auto& button = object.AddComponent<engine::Button>();
    // Destroys the button, and with it the list being invoked, from inside that list. The second
    // callback must not run afterwards.
    button.onClick.Add([&] {
        log.push_back("destroying");
        engine.DestroyNow(object);
    });
    button.onClick.Add([this] { log.push_back("after"); });

    Tap({50, 50});
    // Queued before the button is destroyed and dispatched after it, so it must find nothing to
    // click.
    Tap({50, 50});
    Frame();
    EXPECT_THAT(Take(), ElementsAre("destroying"));
    EXPECT_EQ(canvas.ChildCount(), 0u);
}

TEST_F(ControlsTest, ASwitchFlipsOnClickAndIsSetFromCodeWithOrWithoutReporting) {
    auto& toggle = AddControl<engine::Toggle>(canvas, "Music", {{0, 0}, {100, 100}});
    std::vector<bool> reported;
    toggle.onValueChanged.Add([&](bool isOn) { reported.push_back(isOn); });

    toggle.SetIsOnWithoutNotify(true);
    // Setting the value it already has reports nothing.
    toggle.SetIsOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_THAT(reported, IsEmpty()) << "restoring the saved state reports nothing";

    // The click turns the switch off and reports false; setting it from code then reports true.
    Tap({50, 50});
    Frame();
    toggle.SetIsOn(true);
    EXPECT_THAT(reported, ElementsAre(false, true));

    toggle.SetInteractable(false);
    Tap({50, 50});
    Frame();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_THAT(reported, ElementsAre(false, true));
}

TEST_F(ControlsTest, ASliderFollowsThePressAndTheDragAlongItsWidth) {
    auto& slider = AddControl<engine::Slider>(canvas, "Volume", {{100, 500}, {400, 40}});
    slider.SetMaxValue(10);
    std::vector<float> reported;
    slider.onValueChanged.Add([&](float value) { reported.push_back(value); });

    // The track runs from x 100 to 500 with values 0 to 10, so x 200 gives (200 - 100) / 400 * 10
    // = 2.5 and x 400 gives 7.5. The y position is ignored during the drag, and x beyond either
    // end is clamped to 10 or 0.
    Pointer().Press({200, 520});
    Pointer().Move({400, 900});
    Pointer().Move({900, 520});
    Pointer().Move({0, 520});
    // Releasing at the last position reports nothing more.
    Pointer().Release({0, 520});
    Frame();
    EXPECT_THAT(reported, ElementsAre(2.5f, 7.5f, 10.0f, 0.0f));

    reported.clear();
    slider.SetWholeNumbers(true);
    // x 190 gives 2.25, which rounds to 2.
    Pointer().Press({190, 520});
    Pointer().Release({190, 520});
    Frame();
    // Rounding applies here as well, so 7.4 is stored as 7, and no callback hears of it.
    slider.SetValueWithoutNotify(7.4f);
    EXPECT_THAT(reported, ElementsAre(2.0f));
    EXPECT_FLOAT_EQ(slider.Value(), 7.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.7f);

    // The stored 7 no longer fits and becomes 5. Unlike the silent setter, this change is
    // reported.
    slider.SetMaxValue(5);
    EXPECT_THAT(reported, ElementsAre(2.0f, 5.0f)) << "a narrower range clamps the value";

    reported.clear();
    slider.SetInteractable(false);
    Pointer().Press({200, 520});
    Pointer().Move({400, 520});
    Frame();
    EXPECT_THAT(reported, IsEmpty());
}

}  // namespace
}  // namespace ui_test
