// The GPU painter against the software painter: the real game brought to each of the
// screens the screenshot checks look at, drawn by both through an OpenGL context on an
// Xvfb display of the test's own (Mesa's software OpenGL) and compared pixel by pixel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PixelDifference.h"
#include "engine/render/sdl/WindowRenderer.h"
#include "engine/ui/UserInterface.h"
#include "tests/game/GameFixture.h"
#include "tests/support/VirtualDisplay.h"

namespace {

// Draws one frame of the running game twice, through the window's GPU renderer and through the
// software painter, and measures how far the pixels differ. A saved game goes into the store
// first, then the game boots, then the window opens; after that each look acts on the same running
// game and is compared in turn. A separate test hands the renderer to the engine and uses its
// counters to check that a still screen is not presented again. The wall clock starts at this
// fixed Unix time, so time spent away can be set exactly.
constexpr std::int64_t kNow = 1800000000;

// Tap, Click and Wait are public because the lambdas in kScreens call them on the fixture from
// outside the class.
class GpuPainterTest : public GameFixture<> {
  public:
    // Presses and releases without stepping a frame, so callers follow it with a wait before they
    // look at the result.
    void Tap() {
        const glm::vec2 centre = engine.Ui().GetScreen().Size() * 0.5f;
        engine.Ui().Pointer().Press(centre);
        engine.Ui().Pointer().Release(centre);
    }
    // Finds the element by name where it is now, so it must be visible at this moment. The
    // assertion ends only Click; the calling look carries on after the failure is recorded.
    void Click(const std::string& name) {
        const std::optional<glm::vec2> centre = engine.Ui().FindVisibleElementCenter(name);
        ASSERT_TRUE(centre) << name;
        engine.Ui().Pointer().Press(*centre);
        engine.Ui().Pointer().Release(*centre);
    }
    void Wait(double seconds) { Seconds(seconds); }

  protected:
    // One display serves all tests of a suite. It stays null when Xvfb is not installed, and SetUp
    // then skips each test.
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
        // A fixed seed and start time keep the scene the same from run to run, so a difference
        // comes from the painters and not from chance.
        engine.GetRandom().Seed(3);
        engine.GetWallClock().StartAt(kNow);
    }
    // The renderer was built on the window, so it has to go first. Both resets do nothing after a
    // skipped test, or for a renderer that was moved into the engine.
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    void Open() {
        window.emplace("GPU painter test", 720, 1280, engine::WindowDrawing::Gpu);
        ASSERT_NE(window->GlContext(), nullptr) << "no OpenGL context on the virtual display";
        renderer = std::make_unique<engine::WindowRenderer>(*window);
    }
    /// The frame as it stands, read back from the GPU painter and drawn by the software one.
    engine::PixelDifference Compare(const std::string& name) {
        // No frame is stepped between the two drawings, so both painters see the same game state.
        // They also share one size, which gives the two copies matching pixels to compare.
        const glm::ivec2 size(engine.Ui().GetScreen().Size());
        engine::PixelCopy gpu;
        EXPECT_TRUE(renderer->DrawScreenshot(engine, size, gpu)) << name;
        engine::OffscreenSurface software(size);
        engine::FrameRenderer frame;
        frame.Draw(engine, software.GetPainter());
        engine::PixelCopy reference;
        software.GetPainter().SavePixels(reference);
        return engine::PixelDifference::Between(gpu, reference, 24);
    }

    static inline std::unique_ptr<test_support::VirtualDisplay> display;
    std::optional<engine::Window> window;
    std::unique_ptr<engine::WindowRenderer> renderer;
};

/// A saved game, then what the player does before each look, named by what it shows.
struct Screens {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    std::string name;
    // Fills the store before the game boots; a value written later would miss the start-up.
    std::function<void(engine::PreferenceStore&)> save;
    // Run in order on one game, so each look starts from the state the one before it left.
    std::vector<std::pair<std::string, std::function<void(GpuPainterTest&)>>> looks;
};

class GpuPainterScreens : public GpuPainterTest, public testing::WithParamInterface<int> {};

void Nothing(engine::PreferenceStore&) {}

void BusiestClub(engine::PreferenceStore& store) {
    store.SetInt("Arealvl", 4);
    for (int point = 0; point < 20; ++point) {
        store.SetInt("DancerPoint" + std::to_string(point), 6);
    }
}

// Puts the last run 5400 s, or 90 minutes, before the time the test's wall clock starts at:
// 1800000000 - 5400 = 1799994600.
void AwayForAnHourAndAHalf(engine::PreferenceStore& store) {
    store.SetInt("DancerPoint0", 1);
    store.SetInt("DancerPoint1", 1);
    store.SetString("LastRunTime", std::to_string(kNow - 5400));
}

// Five, two and one looks make the eight screens. Moving or removing a look changes the starting
// point of those after it.
const Screens kScreens[] = {
    {"fresh",
     Nothing,
     {{"the club before the first tap", [](GpuPainterTest&) {}},
      {"the first dancer",
       [](GpuPainterTest& test) {
           test.Tap();
           test.Wait(2);
       }},
      {"the dances page",
       [](GpuPainterTest& test) {
           test.Click("DancesTab");
           test.Wait(0.5);
       }},
      {"the settings panel",
       [](GpuPainterTest& test) {
           test.Click("SettingsButton");
           test.Wait(0.5);
       }},
      {"the closing wipe",
       [](GpuPainterTest& test) {
           // Relies on the settings panel still being open from the look before, since Click finds
           // only visible elements. The short wait is meant to catch the wipe while it is moving.
           test.Click("RestartButton");
           test.Wait(0.3);
       }}}},
    {"busiest",
     BusiestClub,
     {{"the busiest club",
       [](GpuPainterTest& test) {
           test.Tap();
           test.Wait(2);
       }},
      {"the busiest club boosted",
       [](GpuPainterTest& test) {
           for (int tap = 0; tap < 3; ++tap) {
               test.Tap();
               test.Wait(0.3);
           }
       }}}},
    {"away",
     AwayForAnHourAndAHalf,
     {{"the away panel",
       [](GpuPainterTest& test) {
           test.Tap();
           test.Wait(1);
       }}}},
};

TEST_P(GpuPainterScreens, DrawTheSoftwarePaintersPixels) {
    const Screens& screens = kScreens[GetParam()];
    // Must come before Boot, so that the game starts from the saved values.
    screens.save(Store());
    Boot(120);
    Open();
    for (const auto& [what, act] : screens.looks) {
        act(*this);
        const engine::PixelDifference difference = Compare(what);
        // The painters need not agree exactly: a small average difference is allowed, and at most
        // 1% of the pixels may be far off. The measured values are recorded even when the test
        // passes, so a slow drift towards the limits can be seen.
        EXPECT_LE(difference.meanLevels, 2.0) << what;
        EXPECT_LE(difference.shareFar, 0.01) << what;
        RecordProperty(what, std::to_string(difference.meanLevels) + " levels, " +
                                 std::to_string(difference.shareFar * 100.0) + "% far");
    }
}

// These are indices into kScreens. An entry added there is not tested until its index is added
// here.
INSTANTIATE_TEST_SUITE_P(EightScreens, GpuPainterScreens, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return kScreens[info.param].name;
                         });

TEST_F(GpuPainterTest, AScreenThatStaysTheSameIsDrawnOnceWhileTheGameSteps) {
    Boot(120);
    Open();
    // From here the engine owns the renderer and the fixture's pointer is empty, so the counters
    // are read through the engine.
    engine.SetRenderer(std::move(renderer));
    Tap();
    Wait(2);
    const engine::RenderCounts playing = engine.GetRenderer()->Counts();
    EXPECT_EQ(playing.painter, std::string("gpu"));
    // Two seconds at 60 frames a second are about 120 frames, which leaves some room above the
    // limit.
    EXPECT_GT(playing.framesPresented, 100u) << "the dancing club changes every frame";
    EXPECT_GT(playing.drawCalls, 0);
    EXPECT_LE(playing.drawCalls, 4) << "a frame's shapes in a few calls";
    Click("SettingsButton");
    // Gives the panel time to finish opening, so that its own movement is not counted below.
    Wait(1);
    const engine::RenderCounts paused = engine.GetRenderer()->Counts();
    const std::uint64_t frame = engine.GetClock().FrameCount();
    Steps(60);
    // The counters run on from the start, so the checks compare them with the values taken before
    // the 60 steps: the clock and the unchanged frames each grow by 60, the presented frames by
    // none.
    const engine::RenderCounts after = engine.GetRenderer()->Counts();
    EXPECT_EQ(engine.GetClock().FrameCount(), frame + 60);
    EXPECT_EQ(after.framesPresented, paused.framesPresented) << "the settings panel stays still";
    EXPECT_EQ(after.framesUnchanged, paused.framesUnchanged + 60);
    // TearDown destroys the window, and the engine outlives it, so the engine has to let go of the
    // renderer first.
    engine.SetRenderer(nullptr);
}

}  // namespace
