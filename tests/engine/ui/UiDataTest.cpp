// The UI components as data files name them: every field read, values clamped,
// anchored positions applied against the parent the object ends up under, also in
// a template instantiated at run time.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/data/DataTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

// Loads UI components from JSON text and checks the resulting objects through their getters. The
// menu scene below serves two tests: one reads its components back, the other instantiates a badge
// template under its panel. A last test loads a bad value and reads the error message. The fixture
// registers the UI types before any text is loaded, because the loader looks up the "type" names
// there. Some values are out of range or left out on purpose, so that clamping and the effect of
// the parent show in the results.
constexpr std::string_view menuScene = R"({"objects": [{
  "name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 2}],
  "children": [{
    "name": "Panel",
    "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-10, -20], "sizeDelta": [200, 100]},
      {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false},
      {"type": "Image", "color": [1, 0, 0, 0.5], "sprite": "Frame", "fillAmount": 2}
    ],
    "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Settings", "fontSize": 30, "style": "BoldItalic",
         "alignment": "UpperLeft", "raycastTarget": true}]},
      {"name": "Music", "components": [
        {"type": "RectTransform"}, {"type": "Toggle", "isOn": true, "interactable": false}]},
      {"name": "Volume", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "minValue": 1, "maxValue": 5, "wholeNumbers": true, "value": 9}]},
      {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button"}]}
    ]
  }]
}]})";

// Anchors and pivot at zero make anchoredPosition the distance from the parent's lower-left
// corner, so the expected place depends on which parent the badge gets.
constexpr std::string_view badgeTemplate = R"({
  "name": "Badge",
  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                  "pivot": [0, 0], "anchoredPosition": [5, 5], "sizeDelta": [20, 10]}]
})";

class UiDataTest : public data_test::DataTest {
  protected:
    UiDataTest() { engine::RegisterUiTypes(types); }

    // Finds the object by its slash-separated path from the scene's root and returns its component
    // of type T. Both checks print the path, which tells apart the many calls in one test.
    template <class T>
    T& ComponentAt(engine::Scene& scene, std::string_view path) {
        engine::SceneObject* object = scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
};

TEST_F(UiDataTest, EveryUiComponentLoadsItsFields) {
    engine::Scene& scene = LoadText("Menu", menuScene);
    EXPECT_EQ(ComponentAt<engine::Canvas>(scene, "Canvas").SortOrder(), 2);

    auto& panel = ComponentAt<engine::RectTransform>(scene, "Canvas/Panel");
    // The anchor is the upper-right corner of the 720 x 1280 screen. The offset puts the pivot at
    // (710, 1260), and taking off the size of 200 x 100 leaves (510, 1160).
    EXPECT_EQ(panel.ScreenRect(), (engine::Rect{{510, 1160}, {200, 100}}));
    EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(-10, -20));
    const auto& group = ComponentAt<engine::CanvasGroup>(scene, "Canvas/Panel");
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    const auto& image = ComponentAt<engine::Image>(scene, "Canvas/Panel");
    // The image reports its own alpha of 0.5; the group's alpha on the same object is not
    // multiplied in.
    EXPECT_EQ(image.Color(), glm::vec4(1, 0, 0, 0.5));
    EXPECT_EQ(image.Sprite(), "Frame");
    // The data says 2, and the fill amount is clamped to 1.
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);

    // Title stretches over the whole panel with a size delta of zero, so both rectangles must be
    // the same.
    EXPECT_EQ(ComponentAt<engine::RectTransform>(scene, "Canvas/Panel/Title").ScreenRect(),
              panel.ScreenRect());
    const auto& title = ComponentAt<engine::Text>(scene, "Canvas/Panel/Title");
    EXPECT_EQ(title.GetText(), "Settings");
    EXPECT_EQ(title.FontSize(), 30);
    EXPECT_EQ(title.Style(), engine::FontStyle::BoldItalic);
    EXPECT_EQ(title.Alignment(), engine::TextAlignment::UpperLeft);
    EXPECT_TRUE(title.RaycastTarget());

    const auto& music = ComponentAt<engine::Toggle>(scene, "Canvas/Panel/Music");
    EXPECT_TRUE(music.IsOn());
    EXPECT_FALSE(music.Interactable());
    const auto& volume = ComponentAt<engine::Slider>(scene, "Canvas/Panel/Volume");
    // The value 9 in the data lies above maxValue and is clamped to 5, so the slider's range has
    // to be in force when the value is settled.
    EXPECT_FLOAT_EQ(volume.Value(), 5.0f);
    EXPECT_TRUE(volume.WholeNumbers());
    EXPECT_FLOAT_EQ(volume.MinValue(), 1.0f);
    // Close sets nothing of its own in the data. IsInteractable also takes the groups above into
    // account, unlike Interactable, read from the toggle above.
    EXPECT_FALSE(ComponentAt<engine::Button>(scene, "Canvas/Panel/Close").IsInteractable())
        << "the panel's group is not interactable";
}

TEST_F(UiDataTest, ATemplateKeepsItsAnchoredPositionUnderTheParentItIsInstantiatedIn) {
    // The template has to be in the folder before GetTemplate asks for it by name.
    folder.Write("templates/Badge.json", badgeTemplate);
    engine::Scene& scene = LoadText("Menu", menuScene);
    engine::SceneObject& panel = *scene.Find("Canvas/Panel");

    // The parent is passed to Instantiate, so the anchored position must be applied against the
    // panel: (510 + 5, 1160 + 5) = (515, 1165).
    engine::SceneObject& badge =
        engine.Instantiate(loader->GetTemplate("Badge", engine.Assets()), &panel);
    EXPECT_EQ(badge.GetComponent<engine::RectTransform>()->ScreenRect(),
              (engine::Rect{{515, 1165}, {20, 10}}));
    // With the pivot at zero, the Transform's position is the lower-left corner itself.
    EXPECT_EQ(glm::vec2(badge.GetTransform().Position()), glm::vec2(515, 1165));
}

TEST_F(UiDataTest, AnUnknownStyleNamesTheFieldAndTheChoices) {
    // "Heavy" is none of the four styles, so the load has to fail; the message is then searched
    // for the component and field and for the full list of choices.
    const std::string error = LoadError(
        "Bad",
        R"({"objects": [{"name": "Label", "components": [{"type": "Text", "style": "Heavy"}]}]})");
    EXPECT_NE(error.find("Text.style"), std::string::npos) << error;
    EXPECT_NE(error.find("Normal, Bold, Italic, BoldItalic"), std::string::npos) << error;
}

}  // namespace
}  // namespace ui_test
