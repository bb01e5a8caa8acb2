// The GPU painter on an Xvfb display of the test's own: a frame whose slow layer comes
// back from its texture equals one drawn afresh, and a context rebuilt from nothing
// draws the very frame it drew before.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/sdl/Window.h"
#include "engine/render/FloorTiles.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/gl/GlPainter.h"
#include "tests/engine/render/WorldFixture.h"
#include "tests/support/VirtualDisplay.h"

namespace engine::test {
namespace {

// Draws one scene, a gradient behind a floor and a ball, through a GlPainter and compares whole
// frames read back as pixels. Draw takes the FrameRenderer as an argument, so a test chooses
// between one that lives across frames and can keep its layer, and the new one that Fresh makes
// for a single frame. Both use the same painter and window, so the renderer's own state is what
// differs between them.
class GlPainterTest : public WorldFixture {
  protected:
    // One display serves the whole suite. It can come back empty, and SetUp then skips each test.
    static void SetUpTestSuite() { display = test_support::VirtualDisplay::ForSdlWindows(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (!display) {
            GTEST_SKIP() << "Xvfb is not installed: no display to open a window on";
        }
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the OpenGL driver leaks inside itself and is unloaded before the leak "
                        "check, which then cannot tell its leaks from ours";
#endif
        window.emplace("GPU painter", size.x, size.y, WindowDrawing::Gpu);
        // A failed assertion leaves SetUp here, before the painter is made. The painter is handed
        // no context, so the window has to be opened first.
        ASSERT_NE(window->GlContext(), nullptr) << "no OpenGL context on the virtual display";
        gpu = std::make_unique<gl::GlPainter>();
        gradient.SetColor("_BottomColor", {0.1f, 0.0f, 0.3f, 1.0f});
        gradient.SetColor("_TopColor", {0.9f, 0.4f, 0.1f, 1.0f});
        camera->backgroundMaterial = &gradient;
        SceneObject& floorObject = AddObject("Floor", {0.0f, 0.0f, 0.0f});
        floorObject.GetTransform().SetLocalScale({8.0f, 0.1f, 8.0f});
        FloorTiles& floor = floorObject.AddComponent<FloorTiles>();
        floor.pulseAmount = 0.0f;
        floor.depthBias = 100.0f;
        // Something that is not part of the layer, drawn over it.
        AddObject("Ball", {0.0f, 1.0f, 0.0f}).AddComponent<ShapeRenderer>().shape = ShapeKind::Ball;
    }
    void TearDown() override {
        // The painter goes first, while the window and its context still exist. After a skip both
        // are empty and the resets do nothing.
        gpu.reset();
        window.reset();
    }

    /// A frame of `frame` through the painter, read back.
    std::vector<std::uint32_t> Draw(FrameRenderer& frame) {
        gpu->Begin(size, size);
        frame.Draw(engine, *gpu);
        gpu->Finish();
        PixelCopy copy;
        gpu->Read(copy);
        EXPECT_EQ(copy.size, size);
        return copy.pixels;
    }
    std::vector<std::uint32_t> Fresh() {
        FrameRenderer fresh;
        return Draw(fresh);
    }

    static inline std::unique_ptr<test_support::VirtualDisplay> display;
    const glm::ivec2 size{180, 320};
    std::optional<Window> window;
    std::unique_ptr<gl::GlPainter> gpu;
    Material gradient;
};

TEST_F(GlPainterTest, ALayerPutBackFromItsTextureEqualsOneDrawnAfresh) {
    FrameRenderer kept;
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(Draw(kept), Fresh()) << frame;
    }
    // Frames 0 and 1 draw the layer, frames 2 and 3 copy it. The renderers made by Fresh count
    // separately.
    EXPECT_EQ(kept.SlowLayer().Copies(), 2u) << "kept after two alike, put back from the third";
    EXPECT_GE(gpu->DrawCalls(), 1);
    EXPECT_LE(gpu->DrawCalls(), 2) << "the kept layer's copy and the shapes over it";
}

TEST_F(GlPainterTest, ARebuiltContextDrawsTheSameFrame) {
    FrameRenderer kept;
    // Two frames alike are enough for the layer to be kept, so without the rebuild the third would
    // be a copy and the count below would be 1.
    Draw(kept);
    const std::vector<std::uint32_t> before = Draw(kept);
    gpu->Rebuild();
    EXPECT_EQ(Draw(kept), before) << "the layer is drawn again, not copied from a lost texture";
    EXPECT_EQ(kept.SlowLayer().Copies(), 0u);
    EXPECT_EQ(Draw(kept), before);
}

}  // namespace
}  // namespace engine::test
