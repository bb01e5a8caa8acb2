// The window on an Xvfb display of the test's own: events pushed into SDL's queue
// reach the pointer at the letterboxed canvas's point, the keys and the quit request;
// a minimised window draws nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/SdlSubsystems.h"
#include "engine/platform/sdl/Window.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/sdl/WindowRenderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/VirtualDisplay.h"

namespace {

constexpr const char* windowTitle = "Window test";

class WindowTest : public testing::Test {
  protected:
    // One display serves the whole suite. It stays null where it could not be made, and `SetUp`
    // then skips each test instead of failing it.
    static void SetUpTestSuite() { display = test_support::VirtualDisplay::ForSdlWindows(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (!display) {
            GTEST_SKIP() << "Xvfb is not installed: no display to open a window on";
        }
        // Each test starts with a window of its own, opened at the canvas's size. Tests that need
        // another driver, title or drawing mode reset it and emplace again.
        window.emplace(windowTitle, 720, 1280);
    }

    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // `SDL_PushEvent` returns 1 for a queued event, 0 for a filtered one and a negative number
        // on an error. A failed ASSERT leaves only this helper, so the test that called it runs
        // on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // `x` and `y` are window pixels counted from the upper left, bars included. `type` has to be a
    // button-down or button-up event, since only the `button` member of the union is filled.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window->SdlWindow());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }
    // SDL gives finger positions as fractions of the window, not pixels: in a window 1000 pixels
    // wide, 0.5 is pixel 500.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.windowID = SDL_GetWindowID(window->SdlWindow());
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }
    void PushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->SdlWindow());
        event.window.event = static_cast<Uint8>(what);
        Push(event);
    }
    // A nonzero `repeat` marks the event as the keyboard's own repeat of a held key, not a new
    // press.
    void PushKey(SDL_Keycode key, Uint8 repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        Push(event);
    }
    /// The window's events handled, then one engine frame.
    void Frame() {
        // The events go in before the step, so what a test pushed shows in the pointer and
        // keyboard state of this same frame. A true return means the window was asked to close.
        if (window->PumpEvents(engine.Ui().Pointer(), engine.Keyboard())) {
            engine.RequestQuit();
        }
        engine.Step(1.0 / 60.0);
    }
    /// 1000 x 960 shows the 720 x 1280 canvas at 0.75, between bars 230 pixels wide.
    void WidenWithBars() { ResizeToBars(1000, 960); }
    /// A size wider than the canvas's shape, once the window has taken it.
    void ResizeToBars(int width, int height) {
        SDL_SetWindowSize(window->SdlWindow(), width, height);
        SDL_Rect viewport{};
        // The display applies a new size some time after the request, so this polls for up to 200
        // x 5 ms, about a second. A viewport starting right of 0 is the sign that side bars have
        // appeared. The loop stops at the first one seen, so call this on a window without bars,
        // and with a size wider than 720:1280, or it runs out and the assertion fails.
        for (int i = 0; i < 200 && viewport.x == 0; ++i) {
            SDL_Delay(5);
            if (window->PumpEvents(engine.Ui().Pointer(), engine.Keyboard())) {
                engine.RequestQuit();
            }
            SDL_RenderGetViewport(window->SdlRenderer(), &viewport);
        }
        ASSERT_GT(viewport.x, 0) << "the window never took its new size";
    }
    engine::PointerInput& Pointer() { return engine.Ui().Pointer(); }
    /// A scene whose main camera sees nothing but its orange background.
    void LookAtOrange() {
        engine.Scenes().Register("World", "World", [](engine::Scene&) {});
        engine.Scenes().LoadScene("World");
        engine::SceneObject& object =
            engine.Scenes().GetActiveScene()->AddRoot(std::make_unique<engine::SceneObject>("Eye"));
        auto& camera = object.AddComponent<engine::Camera>();
        camera.isMain = true;
        // In 8-bit channels this is ff, 80, 00, give or take the rounding of the middle one, which
        // is what `ExpectOrange` looks for.
        camera.backgroundColor = {1.0f, 0.5f, 0.0f, 1.0f};
    }
    /// The presented pixel at window pixel `x`, `y`, as 0xAARRGGBB.
    std::uint32_t PresentedPixel(int x, int y) {
        std::uint32_t pixel = 0;
        // A rectangle of one pixel, so the 4 passed as the pitch below is the full length of its
        // only row in ARGB8888.
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(
            SDL_RenderReadPixels(window->SdlRenderer(), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4),
            0)
            << SDL_GetError();
        return pixel;
    }
    static void ExpectOrange(std::uint32_t pixel, std::string_view what) {
        EXPECT_EQ((pixel >> 16) & 0xff, 0xffu) << what;
        // Green is 0.5 x 255 = 127.5, which a driver may round either way, so it gets a tolerance
        // while red and blue, at the ends of the range, must match exactly.
        EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), 0x80, 2) << what;
        EXPECT_EQ(pixel & 0xff, 0u) << what;
    }

    static std::unique_ptr<test_support::VirtualDisplay> display;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    // Declared after `engine`, so it is destroyed first. A `WindowRenderer` is built on `*window`
    // but owned by the engine, which is why the tests that set one call `SetRenderer(nullptr)`
    // before the window goes.
    std::optional<engine::Window> window;
};

std::unique_ptr<test_support::VirtualDisplay> WindowTest::display;

TEST_F(WindowTest, MouseClicksLandOnTheCanvasFromItsLowerLeftCorner) {
    WidenWithBars();
    struct Case {
        int x, y;
        glm::vec2 expected;
    };
    // In the 1000 x 960 window, x is (pixel - 230) / 0.75 and y is 1280 - pixel / 0.75, as canvas
    // rows count upwards. Pixel 500,240 gives 270 / 0.75 = 360 and 1280 - 320 = 960. Pixel 100,10
    // in the bar gives -130 / 0.75 = -173.3, unclamped for the mouse.
    const Case cases[] = {
        {500, 480, {360.0f, 640.0f}},
        {230, 0, {0.0f, 1280.0f}},
        {500, 240, {360.0f, 960.0f}},
        {770, 960, {720.0f, 0.0f}},
        // In the left bar: off the canvas, for the controls to clamp.
        {100, 10, {-173.3f, 1266.7f}},
    };
    for (const Case& point : cases) {
        // Both events fall into one frame, so a click shorter than a frame must still report its
        // press and its release.
        PushMouse(SDL_MOUSEBUTTONDOWN, point.x, point.y);
        PushMouse(SDL_MOUSEBUTTONUP, point.x, point.y);
        Frame();
        EXPECT_TRUE(Pointer().WentDownThisFrame()) << point.x << "," << point.y;
        EXPECT_TRUE(Pointer().WentUpThisFrame()) << point.x << "," << point.y;
        EXPECT_NEAR(Pointer().Position().x, point.expected.x, 1.5f) << point.x << "," << point.y;
        EXPECT_NEAR(Pointer().Position().y, point.expected.y, 1.5f) << point.x << "," << point.y;
    }
}

TEST_F(WindowTest, TheFirstFingerIsThePointerAndTheBarsClampToTheCanvasEdge) {
    WidenWithBars();
    // Half of 1000 is pixel 500, canvas x 360; a quarter of 960 is pixel 240, canvas y 960.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Frame();
    EXPECT_TRUE(Pointer().IsHeld());
    EXPECT_NEAR(Pointer().Position().x, 360.0f, 1.0f);
    EXPECT_NEAR(Pointer().Position().y, 960.0f, 1.0f);

    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Frame();
    EXPECT_FALSE(Pointer().WentDownThisFrame()) << "a second finger is not the pointer";
    // Had finger 8 moved the pointer, its 0.8 of the height, pixel 768, would have put y at 256.
    EXPECT_NEAR(Pointer().Position().y, 960.0f, 1.0f);

    // 100 pixels from the window's left edge is in the bar.
    PushFinger(SDL_FINGERMOTION, 7, 0.1f, 0.5f);
    PushFinger(SDL_FINGERUP, 7, 0.1f, 0.5f);
    Frame();
    EXPECT_TRUE(Pointer().WentUpThisFrame());
    EXPECT_FALSE(Pointer().IsHeld());
    // Pixel 100 would be canvas x -173.3 for the mouse, as in the click test above, but a finger
    // in the bar is held to the edge at 0. Its height is unaffected: pixel 480 is canvas y 640.
    EXPECT_NEAR(Pointer().Position().x, 0.0f, 1.0f);
    EXPECT_NEAR(Pointer().Position().y, 640.0f, 1.0f);
}

TEST_F(WindowTest, TheWindowCarriesTheTitleItWasOpenedWith) {
    EXPECT_STREQ(SDL_GetWindowTitle(window->SdlWindow()), windowTitle);
    window.reset();
    window.emplace("Another title", 720, 1280);
    EXPECT_STREQ(SDL_GetWindowTitle(window->SdlWindow()), "Another title");
}

TEST_F(WindowTest, EscapeAndF3ReachTheKeyboardOnceAndClosingRequestsQuit) {
    PushKey(SDLK_ESCAPE, 0);
    PushKey(SDLK_F3, 0);
    Frame();
    EXPECT_TRUE(engine.Keyboard().WentDown(engine::Key::Escape));
    EXPECT_TRUE(engine.Keyboard().WentDown(engine::Key::F3));

    // The first press used `repeat` 0. The same key with 1 must leave `WentDown` false, or holding
    // Escape would act again and again.
    PushKey(SDLK_ESCAPE, 1);
    Frame();
    EXPECT_FALSE(engine.Keyboard().WentDown(engine::Key::Escape)) << "a held key's repeats";
    EXPECT_FALSE(engine.IsQuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(WindowTest, AMinimisedOrHiddenWindowDrawsNothingUntilItIsBack) {
    engine.SetRenderer(std::make_unique<engine::WindowRenderer>(*window));
    // The engine owns the renderer, so this reference is good only until `SetRenderer(nullptr)` at
    // the end.
    const auto& drawn = static_cast<const engine::WindowRenderer&>(*engine.GetRenderer());
    Frame();
    EXPECT_EQ(drawn.FramesPresented(), 1u);
    struct Case {
        SDL_WindowEventID away;
        SDL_WindowEventID back;
    };
    // The last pair comes back through EXPOSED alone, without a RESTORED, so that event must end
    // the hidden state too.
    const Case cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED},
    };
    for (const Case& change : cases) {
        // Counted afresh for each case: the two frames while away must add nothing, and the first
        // frame after the return exactly one.
        const std::uint64_t before = drawn.FramesPresented();
        PushWindowEvent(change.away);
        Frame();
        Frame();
        EXPECT_TRUE(window->IsHidden()) << change.away;
        EXPECT_EQ(drawn.FramesPresented(), before) << change.away;
        PushWindowEvent(change.back);
        Frame();
        EXPECT_FALSE(window->IsHidden()) << change.back;
        EXPECT_EQ(drawn.FramesPresented(), before + 1) << change.back;
    }
    engine.SetRenderer(nullptr);
}

TEST_F(WindowTest, BothRenderersPresentTheMainCamerasPicture) {
    LookAtOrange();
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver behind the accelerated renderer leaks inside itself and is unloaded before
    // the leak check runs, so that it cannot be told apart from a leak of ours.
    const char* const drivers[] = {"software"};
#else
    const char* const drivers[] = {"opengl", "software"};
#endif
    for (const char* driver : drivers) {
        window.reset();
        // The driver hint is read when a renderer is created, so it must be set before the window
        // opens. It is cleared right after, or it would choose the driver of windows opened later.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        window.emplace(windowTitle, 720, 1280);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        EXPECT_EQ(window->IsAccelerated(), std::string_view(driver) != "software");
        engine.SetRenderer(std::make_unique<engine::WindowRenderer>(*window));
        Frame();
        // The canvas fills the 540 x 960 window exactly, so its middle is the window's.
        ExpectOrange(PresentedPixel(270, 480), driver);
        // Drops the renderer while its window still exists, since the next round begins by closing
        // that window.
        engine.SetRenderer(nullptr);
    }
}

TEST_F(WindowTest, AResizedSoftwareWindowShowsItsPictureBetweenBlackBars) {
    LookAtOrange();
    window.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    window.emplace(windowTitle, 720, 1280);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    engine.SetRenderer(std::make_unique<engine::WindowRenderer>(*window));
    Frame();
    // The canvas shows at 900 / 1280, 506 x 900 between bars 247 pixels wide: a smaller
    // picture than before.
    ResizeToBars(1000, 900);
    Frame();
    // Read in window pixels: the canvas's logical size would clip the read to the canvas.
    SDL_RenderSetLogicalSize(window->SdlRenderer(), 0, 0);
    // The samples sit close to the bars' edges. The picture runs from about 247 to 753, so 240 and
    // 760 are just outside it, and 250 and 750 below just inside. The mask drops alpha, which says
    // nothing about black.
    EXPECT_EQ(PresentedPixel(240, 450) & 0xffffffu, 0u) << "the left bar";
    EXPECT_EQ(PresentedPixel(760, 450) & 0xffffffu, 0u) << "the right bar";
    ExpectOrange(PresentedPixel(250, 2), "the canvas's upper-left corner");
    ExpectOrange(PresentedPixel(750, 897), "the canvas's lower-right corner");
    engine.SetRenderer(nullptr);
}

TEST_F(WindowTest, AnOpenGlWindowShowsItsPictureBetweenBarsAndMapsClicksOntoIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the OpenGL driver leaks inside itself and is unloaded before the leak check, "
                    "which then cannot tell its leaks from ours";
#endif
    LookAtOrange();
    window.reset();
    // Opened for drawing with OpenGL directly, so the pixels are read back with GL calls further
    // down instead of `PresentedPixel`.
    window.emplace(windowTitle, 720, 1280, engine::WindowDrawing::Gpu);
    ASSERT_NE(window->GlContext(), nullptr);
    engine.SetRenderer(std::make_unique<engine::WindowRenderer>(*window));
    SDL_SetWindowSize(window->SdlWindow(), 1000, 960);
    glm::ivec2 size(0);
    // `size` starts at 0, so at least one pass runs. Each pass calls `Frame`, which pumps the
    // events that tell the window of its new size; the limit is again 200 waits of 5 ms.
    for (int i = 0; i < 200 && size != glm::ivec2(1000, 960); ++i) {
        SDL_Delay(5);
        Frame();
        SDL_GetWindowSize(window->SdlWindow(), &size.x, &size.y);
    }
    ASSERT_EQ(size, glm::ivec2(1000, 960)) << "the window never took its new size";
    // The last frame of the loop may have been drawn before the new size arrived, so one more is
    // drawn at the full size before any pixel is read.
    Frame();
    // 0.75 of the canvas, 540 x 960 between bars 230 pixels wide; OpenGL counts rows up. Mesa's
    // software OpenGL keeps the presented picture in the window's back buffer.
    const auto shown = [](int x, int y) {
        std::uint8_t pixel[4] = {};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(x, 959 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return static_cast<std::uint32_t>(pixel[0]) << 16 | pixel[1] << 8 | pixel[2];
    };
    EXPECT_EQ(shown(220, 480), 0u) << "the left bar";
    EXPECT_EQ(shown(780, 480), 0u) << "the right bar";
    ExpectOrange(shown(232, 2), "the canvas's upper-left corner");
    ExpectOrange(shown(768, 957), "the canvas's lower-right corner");
    // The same mapping as for a window drawn through SDL's renderer: the middle, the upper-left
    // corner and the lower-right corner of the picture.
    const struct {
        int x, y;
        glm::vec2 expected;
    } cases[] = {
        {500, 480, {360.0f, 640.0f}}, {230, 0, {0.0f, 1280.0f}}, {770, 960, {720.0f, 0.0f}}};
    for (const auto& point : cases) {
        PushMouse(SDL_MOUSEBUTTONDOWN, point.x, point.y);
        PushMouse(SDL_MOUSEBUTTONUP, point.x, point.y);
        Frame();
        EXPECT_TRUE(Pointer().WentDownThisFrame()) << point.x << "," << point.y;
        EXPECT_NEAR(Pointer().Position().x, point.expected.x, 1.5f) << point.x << "," << point.y;
        EXPECT_NEAR(Pointer().Position().y, point.expected.y, 1.5f) << point.x << "," << point.y;
    }
    engine.SetRenderer(nullptr);
}

TEST_F(WindowTest, AWarmStartKeepsSdlRunningUntilItsHoldAndTheWindowsHaveGone) {
    // The fixture's window holds SDL's subsystems itself, so it has to go first. The assertion
    // then proves that nothing else has them running, without which the checks below would show
    // nothing.
    window.reset();
    const Uint32 warmed = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    ASSERT_EQ(SDL_WasInit(warmed), 0u);
    {
        const engine::SdlWarmStart warm;
        ASSERT_TRUE(warm.Started()) << SDL_GetError();
        EXPECT_EQ(SDL_WasInit(warmed), warmed);
        window.emplace(windowTitle, 720, 1280);
        window.reset();
        EXPECT_EQ(SDL_WasInit(warmed), warmed) << "the warm start still holds them";
        // Opened inside the scope and left open, so that the warm start ends first and the window
        // is the last holder of video.
        window.emplace(windowTitle, 720, 1280);
    }
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the open window still holds video";
    window.reset();
    // SDL counts the starts and stops of each subsystem, so 0 here means that each start by the
    // warm start and by the three windows was matched by a stop.
    EXPECT_EQ(SDL_WasInit(warmed), 0u);
}

}  // namespace
