// The UI renderer on small scenes built in code, drawn into an offscreen surface:
// colours at rectangles, faded groups, sort orders, fill amounts, scale and sprites.
#include "engine/render/UiRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Each test builds canvases in code, calls Draw and reads single pixels back. Draw clears the
// surface to opaque black first, so a pixel that nothing covers reads (0, 0, 0, 255). Positions
// are given in the UI's way, from the lower-left corner, and At turns them into surface rows.
// Sprites come from a small sheet that the fixture writes to a scratch folder before it sets the
// asset source.
class UiRendererTest : public ui_test::UiTest {
  protected:
    UiRendererTest() {
        // Must match the surface's 100 by 80, so that one UI unit is one pixel and At can use the
        // same numbers.
        engine.Ui().GetScreen().SetSize(100, 80);
        // A file stream does not create missing folders, so this has to come before the write.
        std::filesystem::create_directory(folder / "assets");
        // The stream is a temporary: it closes at the end of the statement, and the whole file is
        // on disk before anything loads it.
        std::ofstream(folder / "assets" / "Sprites.json") << R"({"type": "SpriteSheet", "sprites": [
            {"name": "bar", "shapes": [{"kind": "rect", "max": [0.2, 1]},
                                       {"kind": "circle", "center": [0.5, 0.5], "radius": 0.5}]},
            {"name": "dot", "shapes": [{"kind": "circle", "radius": 0.4, "color": [1, 1, 0, 1]}]}]})";
        types.RegisterAsset<engine::SpriteSheet>("SpriteSheet");
        engine.Assets().SetSource(std::make_unique<engine::DataLoader>(folder.Root(), types));
    }

    void Draw() {
        surface.GetPainter().Clear({0, 0, 0, 1});
        renderer.Draw(engine, surface.GetPainter());
    }
    /// The pixel at `x`, `y` from the screen's lower-left corner.
    glm::u8vec4 At(int x, int y) { return surface.PixelAt(x, 79 - y); }

    static engine::Image& Paint(engine::SceneObject& object, const glm::vec4& color) {
        // The object must already have an Image, as the result is dereferenced unchecked.
        auto& image = *object.GetComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    test_support::ScratchFolder folder{"danceclub-ui-render"};
    engine::TypeRegistry types;
    engine::OffscreenSurface surface{{100, 80}};
    engine::UiRenderer renderer;
};

TEST_F(UiRendererTest, APanelFillsItsRectangleInItsColour) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    Paint(AddImage(canvas, "Panel", {{10, 20}, {30, 40}}), {0, 1, 0, 1});
    Draw();
    // The rectangle is a corner and a size, so it covers x 10 to 39 and y 20 to 59. These two
    // pixels are its opposite corners; the next two lie just outside.
    EXPECT_EQ(At(10, 20), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(At(39, 59), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(At(41, 30), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(At(20, 61), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(UiRendererTest, CanvasGroupsFadeTheirSubtreeAndAlphaZeroDrawsNothing) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& panel = AddBox(canvas, "Panel", {{0, 0}, {100, 80}});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    Paint(AddImage(panel, "Child", {{10, 10}, {20, 20}}), {1, 1, 1, 1});

    group.SetAlpha(0.5f);
    Draw();
    // White at half alpha over black is 0.5 * 255, about 128, with some room for rounding.
    EXPECT_NEAR(At(15, 15).r, 128, 3);
    group.SetAlpha(0.0f);
    Draw();
    EXPECT_EQ(At(15, 15), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(UiRendererTest, AHigherSortOrderDrawsOverALowerOneWhateverTheirOrder) {
    // The canvas with the higher order is added first, so drawing in order of creation would put
    // blue on top and fail.
    Paint(AddImage(AddCanvas("Top", 5), "Red", {{0, 0}, {50, 50}}), {1, 0, 0, 1});
    engine::SceneObject& bottom = AddCanvas("Bottom", 1);
    Paint(AddImage(bottom, "Blue", {{0, 0}, {60, 60}}), {0, 0, 1, 1});
    // Children draw over their parent, later siblings over earlier ones.
    engine::SceneObject& parent = AddImage(bottom, "Parent", {{70, 0}, {30, 30}});
    Paint(parent, {0, 0, 1, 1});
    Paint(AddImage(parent, "Child", {{0, 0}, {10, 10}}), {0, 1, 0, 1});
    Draw();
    EXPECT_EQ(At(25, 25), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(55, 55), glm::u8vec4(0, 0, 255, 255));
    // The child's place is relative to its parent at x 70, so it covers x 70 to 79 and y 0 to 9.
    EXPECT_EQ(At(75, 5), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(engine.Ui().Raycast({25, 25})->GetName(), "Red") << "drawn on top, hit first";
}

TEST_F(UiRendererTest, AFillAmountDrawsTheLeftShareOfAPlainImageAndOfASprite) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    Paint(AddImage(canvas, "Plain", {{0, 0}, {100, 20}}), {1, 1, 1, 1}).SetFillAmount(0.25f);
    engine::Image& bar = Paint(AddImage(canvas, "Bar", {{0, 40}, {100, 20}}), {1, 1, 1, 1});
    bar.SetSprite("bar");
    bar.SetFillAmount(0.5f);
    Draw();
    // A quarter of 100 pixels ends at x 25, between these two samples.
    EXPECT_EQ(At(20, 10).r, 255);
    EXPECT_EQ(At(30, 10).r, 0);
    EXPECT_EQ(At(2, 50).r, 255);
    // The circle's radius is half the shorter side, 10 pixels, about x 50, so it spans x 40 to 60.
    // The half fill cuts it through the middle: 45 stays and 55 goes.
    EXPECT_EQ(At(45, 50).r, 255);
    EXPECT_EQ(At(55, 50).r, 0) << "the sprite's circle is cut at the fill";
}

TEST_F(UiRendererTest, SpritesAreTintedAndAnUnknownOneIsAPlainRectangleWithOneWarning) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    Paint(AddImage(canvas, "Dot", {{0, 0}, {40, 40}}), {1, 0, 1, 1}).SetSprite("dot");
    Paint(AddImage(canvas, "Odd", {{60, 0}, {40, 40}}), {0, 1, 0, 1}).SetSprite("nowhere");
    Draw();
    // The second draw meets the unknown name again, yet the count below must stay at one.
    Draw();
    EXPECT_EQ(At(20, 20), glm::u8vec4(255, 0, 0, 255)) << "yellow times magenta";
    // The dot's radius is 0.4 * 40 = 16 pixels about (20, 20), which leaves the image's corner
    // black.
    EXPECT_EQ(At(1, 1), glm::u8vec4(0, 0, 0, 255)) << "outside the dot";
    EXPECT_EQ(At(61, 1), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no sprite \"nowhere\""));
}

TEST_F(UiRendererTest, AScaledObjectDrawsScaledAboutItsPivot) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& box = AddImage(canvas, "Box", {{20, 20}, {40, 40}});
    RectOf(box).SetPivot(glm::vec2(0.5f));
    // Puts the centred pivot at (40, 40), so the unscaled box covers 20 to 60 on both axes.
    RectOf(box).SetAnchoredPosition({40, 40});
    Paint(box, {1, 1, 1, 1});
    box.GetTransform().SetLocalScale(glm::vec3(0.5f));
    Draw();
    EXPECT_EQ(At(40, 40).r, 255);
    // At half scale the box covers 30 to 50. Scaled about its lower-left corner it would cover 20
    // to 40, and the pixel at x 28 would be white.
    EXPECT_EQ(At(31, 40).r, 255);
    EXPECT_EQ(At(28, 40).r, 0);
    EXPECT_EQ(At(40, 51).r, 0);
}

}  // namespace
