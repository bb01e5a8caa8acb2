// The background gradient: the palette copy shuffled into one cycle, the easing toward the
// target pair, target changes by arrival and by the five-second routine, and pausing.
#include "framework/utility/ColorController.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "framework/utility/ColorPalette.h"
#include "tests/framework/utility/ComponentFixture.h"

namespace {

/// Entry i has every colour channel at i / 10, so an entry is known by its colour.
glm::vec4 Shade(int i) {
    return {i / 10.0f, i / 10.0f, i / 10.0f, 1.0f};
}

int EntryOf(const ColorBP& entry) {
    // Adding a half before the cast rounds to nearest, so 2.9999998 still gives entry 3.
    return static_cast<int>(entry.TopColor.r * 10.0f + 0.5f);
}

// Builds palettes whose colours reveal their entry number, so the shuffled order can be read back
// from the controller. Palette and material are added to the engine's assets before the
// controller, whose settings look them up by name. The shuffle is done by the time a controller is
// placed, so the tests take the order from it before stepping frames and express what they expect
// through that order, not through palette positions.
class ColorControllerTest : public ComponentFixture {
  protected:
    ColorPalette& AddPalette(int entries, const std::string& name = "Palette") {
        auto made = std::make_unique<ColorPalette>();
        made->SetName(name);
        for (int i = 0; i < entries; ++i) {
            // The third colour is halved so that it cannot be mistaken for the other two.
            made->colors.push_back({Shade(i), Shade(i), Shade(i) * 0.5f});
        }
        // The engine's assets take ownership, and the reference returned is to the stored object.
        return engine.Assets().Add(std::move(made));
    }

    engine::Material& AddMaterial() {
        auto made = std::make_unique<engine::Material>();
        made->SetName("Bg");
        return engine.Assets().Add(std::move(made));
    }

    // Each call places another controller, which shuffles with the engine's random generator, so a
    // seed must be set before the call.
    ColorController& Controller(float speed = 0.5f) {
        return Place<ColorController>(
            R"({"colorPalette": {"$asset": "Palette"}, "backgroundMat": {"$asset": "Bg"},
                "delta": 0.01, "bgTransitionSpeed": )" +
            std::to_string(speed) + "}");
    }

    /// Whether `after` is `before` moved along one cycle through every place.
    static bool IsOneCycle(const std::vector<int>& before, const std::vector<int>& after) {
        // Follows entries back from place 0 until it returns there, counting the steps. From {0,
        // 1, 2} to {1, 2, 0} the walk is 0, 1, 2, 0: three steps, one full cycle. To {1, 0, 2} it
        // returns after two, so entry 2 was left out. Both lists must be non-empty and hold the
        // same distinct entries, or the inner search runs off the end.
        std::size_t place = 0;
        std::size_t length = 0;
        do {
            // The place in `before` of the entry that came to `place`.
            std::size_t from = 0;
            while (before[from] != after[place]) {
                ++from;
            }
            place = from;
            ++length;
        } while (place != 0 && length <= before.size());
        // The bound on the length ends a walk that never gets back to place 0.
        return length == before.size();
    }

    static std::vector<int> Order(const ColorController& controller) {
        std::vector<int> order;
        for (const ColorBP& entry : controller.Colors()) {
            order.push_back(EntryOf(entry));
        }
        return order;
    }
};

// Two entries have just one cycle, the swap, so the result is the same for every seed. The palette
// is read again at the end because the controller must shuffle its own copy.
TEST_F(ColorControllerTest, TwoEntriesAlwaysSwapAndTheAssetKeepsItsOrder) {
    ColorPalette& palette = AddPalette(2);
    AddMaterial();
    for (int seed = 1; seed <= 8; ++seed) {
        engine.GetRandom().Seed(static_cast<std::uint64_t>(seed));
        EXPECT_EQ(Order(Controller()), (std::vector<int>{1, 0})) << "seed " << seed;
    }
    EXPECT_EQ(EntryOf(palette.colors[0]), 0);
    EXPECT_EQ(EntryOf(palette.colors[1]), 1);
}

TEST_F(ColorControllerTest, TheShuffleIsOneCycleThroughEveryEntry) {
    AddPalette(6);
    AddMaterial();
    for (int seed = 1; seed <= 20; ++seed) {
        engine.GetRandom().Seed(static_cast<std::uint64_t>(seed));
        ColorController& controller = Controller();
        const std::vector<int> created = Order(controller);
        EXPECT_TRUE(IsOneCycle({0, 1, 2, 3, 4, 5}, created)) << "seed " << seed;
        controller.Shuffle();
        // The second shuffle is measured from the order the first one left, not from the palette.
        EXPECT_TRUE(IsOneCycle(created, Order(controller))) << "seed " << seed;
    }
}

TEST_F(ColorControllerTest, ItStartsOnTheFirstEntryAndEasesTowardTheSecond) {
    AddPalette(3);
    engine::Material& material = AddMaterial();
    ColorController& controller = Controller();
    const std::vector<ColorBP> colors = controller.Colors();
    EXPECT_EQ(controller.BgTopColor(), colors[0].TopColor);
    EXPECT_EQ(controller.BgBottomColor(), colors[0].BottomColor);
    EXPECT_EQ(controller.TopBGTo(), colors[1].TopColor);
    EXPECT_EQ(controller.BottomBGTo(), colors[1].BottomColor);

    Frames(1, 0.1);
    // f = 0.1 s x 0.5 a second.
    const glm::vec4 expected =
        colors[0].TopColor + (colors[1].TopColor - colors[0].TopColor) * 0.05f;
    EXPECT_FLOAT_EQ(controller.BgTopColor().r, expected.r);
    EXPECT_EQ(material.GetColor("_TopColor"), controller.BgTopColor());
    EXPECT_EQ(material.GetColor("_BottomColor"), controller.BgBottomColor());
}

// Frames of a sixtieth of a second put the checks at about 4.8, 5.2 and 10.2 s, on either side of
// the first change and just after the second.
TEST_F(ColorControllerTest, AtSpeedZeroOnlyTheFiveSecondRoutineMovesTheTarget) {
    AddPalette(4);
    AddMaterial();
    ColorController& controller = Controller(0.0f);
    const std::vector<ColorBP> colors = controller.Colors();
    Frames(290);
    EXPECT_EQ(controller.BgIndexFrom(), 0);
    EXPECT_EQ(controller.TopBGTo(), colors[1].TopColor);
    Frames(20);
    // The first change lands on entry 1, the target it already had.
    EXPECT_EQ(controller.BgIndexFrom(), 1);
    // The index starts at 0 while the target is already entry 1. A change raises the index and
    // then aims at that entry, so the first one leaves the target as it was.
    EXPECT_EQ(controller.TopBGTo(), colors[1].TopColor);
    Frames(300);
    EXPECT_EQ(controller.BgIndexFrom(), 2);
    EXPECT_EQ(controller.TopBGTo(), colors[2].TopColor);
    EXPECT_EQ(controller.BgTopColor(), colors[0].TopColor) << "the shown colours never move";
    EXPECT_EQ(controller.BgBottomColor(), colors[0].BottomColor);
}

// 0.1 s x 10 a second gives a blend of 1, so the colours land on the target within one frame. The
// first arrival raises the index to 1 and aims at entry 1 again; the second frame therefore
// arrives without moving, and only then does entry 2 become the target.
TEST_F(ColorControllerTest, AFrameLongEnoughToArriveAdvancesTheTargetAtOnce) {
    AddPalette(4);
    engine::Material& material = AddMaterial();
    ColorController& controller = Controller(10.0f);
    const std::vector<ColorBP> colors = controller.Colors();
    Frames(1, 0.1);
    EXPECT_EQ(controller.BgBottomColor(), colors[1].BottomColor);
    EXPECT_EQ(controller.BgIndexFrom(), 1);
    Frames(1, 0.1);
    EXPECT_EQ(controller.BgBottomColor(), colors[1].BottomColor);
    EXPECT_EQ(controller.BgIndexFrom(), 2);
    EXPECT_EQ(controller.BottomBGTo(), colors[2].BottomColor);
    EXPECT_EQ(material.GetColor("_BottomColor"), colors[1].BottomColor);
}

TEST_F(ColorControllerTest, APausedGameChangesNothing) {
    AddPalette(4);
    engine::Material& material = AddMaterial();
    ColorController& controller = Controller();
    // Stops partway through a blend, so that any further easing would show.
    Frames(30);
    const glm::vec4 top = controller.BgTopColor();
    const glm::vec4 target = controller.TopBGTo();
    const int index = controller.BgIndexFrom();
    engine.GetClock().SetTimeScale(0.0f);
    // Ten seconds of frames would cover two changes if the routine did not wait on game time.
    Frames(600);
    EXPECT_EQ(controller.BgTopColor(), top);
    EXPECT_EQ(controller.TopBGTo(), target);
    EXPECT_EQ(controller.BgIndexFrom(), index);
    EXPECT_EQ(material.GetColor("_TopColor"), top);
}

// Each read returns the current blend and then adds delta, so the number and order of the reads
// matter. With delta 0.5 the four reads see 0, 0.5, 1 and, after the wrap, 0 from entry 1. No
// frame is stepped, so the reads alone move the index.
TEST_F(ColorControllerTest, ReadingTheBlockColourStepsItsBlendAndWraps) {
    AddPalette(3);
    AddMaterial();
    ColorController& controller =
        Place<ColorController>(R"({"colorPalette": {"$asset": "Palette"}, "delta": 0.5})");
    const std::vector<ColorBP> colors = controller.Colors();
    EXPECT_EQ(controller.BlockColor(), colors[0].blockColor);
    EXPECT_FLOAT_EQ(controller.BlockColor().r,
                    (colors[0].blockColor.r + colors[1].blockColor.r) / 2);
    EXPECT_EQ(controller.BlockColor(), colors[1].blockColor);
    // Past 1 the blend starts again one entry on, and so does the background.
    EXPECT_EQ(controller.BlockColor(), colors[1].blockColor);
    EXPECT_EQ(controller.BgIndexFrom(), 1);
    EXPECT_EQ(controller.TopBGTo(), colors[1].TopColor);
}

TEST_F(ColorControllerTest, PalettesTooShortToBlendHoldStill) {
    for (int entries : {0, 1}) {
        // Each palette gets its own name because both stay in the assets for the whole test.
        AddPalette(entries, "Palette" + std::to_string(entries));
        ColorController& controller = Place<ColorController>(
            R"({"colorPalette": {"$asset": "Palette)" + std::to_string(entries) + R"("}})");
        // About 6.7 s, long enough for the five-second routine to run once.
        Frames(400);
        controller.BlockColor();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << entries << " entries";
        if (entries == 1) {
            // With one entry, both ends of the blend are that entry.
            EXPECT_EQ(controller.BgTopColor(), Shade(0));
            EXPECT_EQ(controller.TopBGTo(), Shade(0));
        }
    }
}

}  // namespace
