// The window's finish: the game's icon, drawn by our painter, and the title that shows the
// money while the window is behind another or minimised, at most once a second.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "app/sdl/WindowIcon.h"
#include "app/sdl/WindowTitle.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/ui/UserInterface.h"
#include "framework/core/MainManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "tests/game/GameFixture.h"
#include "tests/support/VirtualDisplay.h"

namespace {

// Checks the icon by drawing it offscreen and reading pixels back, the title's text as a plain
// function, and the live title on a real SDL window opened on a virtual display. The window tests
// push events into SDL's queue, have the window pump them, call the title's update and then ask
// SDL what the title is. An event must be pumped before the update that is meant to see it. The
// suite shares one display, while each test gets a window and a title of its own.
TEST(WindowIcon, IsARoundedPictureOfSeveralColours) {
    engine::OffscreenSurface icon({danceclub::kIconSize, danceclub::kIconSize});
    danceclub::DrawGameIcon(icon.GetPainter(), static_cast<float>(danceclub::kIconSize));
    EXPECT_EQ(icon.PixelAt(0, 0).a, 0) << "the corners are cut round";
    EXPECT_EQ(icon.PixelAt(danceclub::kIconSize - 1, danceclub::kIconSize - 1).a, 0);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < danceclub::kIconSize; ++y) {
        for (int x = 0; x < danceclub::kIconSize; ++x) {
            const glm::u8vec4 pixel = icon.PixelAt(x, y);
            if (pixel.a == 255) {
                // Packs the channels into one number, so that the set counts distinct colours: red
                // 1, green 2, blue 3 becomes 0x010203. Only opaque pixels are counted, as blended
                // ones at the edges would add shades of their own.
                colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
            }
        }
    }
    EXPECT_EQ(icon.PixelAt(danceclub::kIconSize / 2, danceclub::kIconSize / 2).a, 255);
    EXPECT_GE(colours.size(), 5u) << "background, two tile colours, the ball and its shine";
}

TEST(WindowTitleText, IsTheNameAloneOrWithTheMoney) {
    EXPECT_EQ(danceclub::WindowTitle::Text(std::nullopt), "Dance Club");
    EXPECT_EQ(danceclub::WindowTitle::Text("$1234.5"), "Dance Club - $1234.5");
}

class WindowTitleTest : public GameFixture<> {
  protected:
    static void SetUpTestSuite() { display = test_support::VirtualDisplay::ForSdlWindows(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (!display) {
            GTEST_SKIP() << "Xvfb is not installed: no display to open a window on";
        }
        // Stored before the boot, so that the game starts with the 10 that the first money title
        // shows.
        Store().SetFloat("Currency0", 10);
        Boot(90);
        window.emplace(danceclub::kWindowTitle, 720, 1280);
        // The display's own events of a new window (shown, focused) come first.
        for (int i = 0; i < 20; ++i) {
            // Twenty rounds of 10 ms give the display about 200 ms. A focus event arriving later
            // could undo the state a test sets with Send.
            window->PumpEvents(engine.Ui().Pointer(), engine.Keyboard());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void Send(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->SdlWindow());
        event.window.event = static_cast<Uint8>(what);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        window->PumpEvents(engine.Ui().Pointer(), engine.Keyboard());
    }
    std::string Shown() { return SDL_GetWindowTitle(window->SdlWindow()); }
    void SetMoney(float amount) {
        VX::Managers::MainManager::Instance(engine).CurrencyManager().currencies[0].currencyAmount =
            amount;
    }

    static inline std::unique_ptr<test_support::VirtualDisplay> display;
    // Empty until SetUp has found a display, and so in a skipped test too.
    std::optional<engine::Window> window;
    danceclub::WindowTitle title;
};

TEST_F(WindowTitleTest, ShowsTheMoneyInTheBackgroundAtMostOnceASecond) {
    title.Update(engine, *window);
    EXPECT_EQ(Shown(), "Dance Club");

    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window->IsInBackground()) << "behind another window";
    title.Update(engine, *window);
    EXPECT_EQ(Shown(), "Dance Club - $10.0");

    SetMoney(20);
    title.Update(engine, *window);
    EXPECT_EQ(Shown(), "Dance Club - $10.0") << "not again within the second";
    // The extra 0.05 s puts the next update clearly past the refresh interval.
    std::this_thread::sleep_for(
        std::chrono::duration<double>(danceclub::WindowTitle::refreshSeconds + 0.05));
    title.Update(engine, *window);
    EXPECT_EQ(Shown(), "Dance Club - $20.0");

    // Focus brings the plain name back at the next update, without waiting out the interval.
    Send(SDL_WINDOWEVENT_FOCUS_GAINED);
    title.Update(engine, *window);
    EXPECT_EQ(Shown(), "Dance Club");

    // Minimised is in the background too, focused or not.
    SetMoney(30);
    // No sleep comes before this update: the interval spaces out refreshes during one stay in the
    // background and does not delay the first title of a new stay.
    Send(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window->IsInBackground());
    title.Update(engine, *window);
    EXPECT_EQ(Shown(), "Dance Club - $30.0");
    Send(SDL_WINDOWEVENT_RESTORED);
    title.Update(engine, *window);
    EXPECT_EQ(Shown(), "Dance Club");
}

}  // namespace
