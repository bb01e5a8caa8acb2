// The frame's slowly changing bottom, the background gradient and the floor: while
// neither changes, frames copy it back instead of drawing it, and each frame equals
// one drawn afresh; a change of the gradient's colours, the floor's colours, its place
// or the camera draws it again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/FloorTiles.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/engine/render/WorldFixture.h"

namespace engine::test {
namespace {

class SlowLayerTest : public WorldFixture {
  protected:
    SlowLayerTest() {
        gradient.SetColor("_BottomColor", {0.1f, 0.0f, 0.3f, 1.0f});
        gradient.SetColor("_TopColor", {0.9f, 0.4f, 0.1f, 1.0f});
        camera->backgroundMaterial = &gradient;
        SceneObject& floorObject = AddObject("Floor", {0.0f, 0.0f, 0.0f});
        floorObject.GetTransform().SetLocalScale({8.0f, 0.1f, 8.0f});
        floor = &floorObject.AddComponent<FloorTiles>();
        floor->pulseAmount = 0.0f;
        floor->depthBias = 100.0f;
        // Something that is not part of the layer, drawn over it.
        AddObject("Ball", {0.0f, 1.0f, 0.0f}).AddComponent<ShapeRenderer>().shape = ShapeKind::Ball;
    }

    /// The frame as a fresh renderer draws it.
    std::vector<std::uint32_t> Fresh() {
        OffscreenSurface fresh(size);
        FrameRenderer renderer;
        renderer.Draw(engine, fresh.GetPainter());
        return Pixels(fresh);
    }

    /// The next frame of the renderer that keeps its layer.
    std::vector<std::uint32_t> Next() {
        kept.Draw(engine, keptSurface.GetPainter());
        return Pixels(keptSurface);
    }

    std::vector<std::uint32_t> Pixels(OffscreenSurface& surface) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const glm::u8vec4 pixel = surface.PixelAt(x, y);
                pixels.push_back(static_cast<std::uint32_t>(pixel.r) << 24 | pixel.g << 16 |
                                 pixel.b << 8 | pixel.a);
            }
        }
        return pixels;
    }

    const glm::ivec2 size{180, 320};
    Material gradient;
    FloorTiles* floor = nullptr;
    FrameRenderer kept;
    OffscreenSurface keptSurface{size};
};

TEST_F(SlowLayerTest, AStillLayerIsCopiedAndEachFrameEqualsAFreshOne) {
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_EQ(Next(), Fresh()) << "frame " << frame;
    }
    // The first frame draws, the second draws and keeps, the others copy.
    EXPECT_EQ(kept.SlowLayer().Copies(), 2u);
}

TEST_F(SlowLayerTest, AChangeOfColoursPlaceOrCameraDrawsTheLayerAgain) {
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"the gradient's top colour",
         [&] {
             gradient.SetColor("_TopColor", {0.2f, 0.9f, 0.5f, 1.0f});
         }},
        {"the gradient's bottom colour",
         [&] {
             gradient.SetColor("_BottomColor", {0.5f, 0.1f, 0.1f, 1.0f});
         }},
        {"the floor's colour",
         [&] {
             floor->color = {0.9f, 0.9f, 0.2f, 1.0f};
         }},
        {"the floor's gaps",
         [&] {
             floor->gapColor = {0.6f, 0.0f, 0.0f, 1.0f};
         }},
        {"the floor's place",
         [&] {
             floor->GetTransform().SetLocalPosition({1.5f, 0.0f, -2.0f});
         }},
        {"the camera",
         [&] {
             camera->GetTransform().SetLocalPosition({0.5f, 10.0f, 13.0f});
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        // Still long enough to be copied.
        for (int frame = 0; frame < 3; ++frame) {
            Next();
        }
        const std::uint64_t copies = kept.SlowLayer().Copies();
        const std::vector<std::uint32_t> before = Next();
        ASSERT_EQ(kept.SlowLayer().Copies(), copies + 1) << "the still layer is copied";
        change.make();
        const std::vector<std::uint32_t> after = Next();
        EXPECT_EQ(kept.SlowLayer().Copies(), copies + 1) << "the changed layer is drawn";
        EXPECT_NE(after, before);
        EXPECT_EQ(after, Fresh());
    }
}

TEST_F(SlowLayerTest, ALayerThatChangesEveryFrameIsDrawnEveryFrame) {
    floor->pulseAmount = 0.3f;
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step(0.1);
        ASSERT_EQ(Next(), Fresh()) << "frame " << frame;
    }
    EXPECT_EQ(kept.SlowLayer().Copies(), 0u);
}

}  // namespace
}  // namespace engine::test
