// The game's page in the browser: a canvas showing the UI screen fitted to its stage
// (grown to the phone's shape, see FitScreen) at the device's pixel ratio, and the stage's mouse,
// touch, key and visibility events, which become the engine's pointer and keys, as the desktop
// window's do.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/platform/InputMapping.h"
#include "engine/ui/ScreenFit.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenUiEvent;
struct EmscriptenVisibilityChangeEvent;

namespace engine {

class Keyboard;
class PointerInput;
class Screen;

class WebPage {
  public:
    /// Pixels in the canvas's image at most: a phone's full resolution costs more to draw per
    /// frame than it shows (1.5 times the UI screen of 720 x 1280).
    static constexpr double maxImagePixels = 720.0 * 1280.0 * 1.5;

    /// Fits `screen` to the element `#stage` (its size and the page's safe area from
    /// `env(safe-area-inset-*)`) and lays the canvas `#canvas` out in it, and follows the
    /// stage's events from now on: the left mouse button, the first finger and the keys go
    /// through the InputMapping to the pointer and the keyboard. The screen, pointer and
    /// keyboard must outlive this.
    WebPage(Screen& screen, PointerInput& pointer, Keyboard& keyboard);
    /// Stops following the events.
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    /// The tab is hidden: nothing should be drawn or heard.
    bool IsHidden() const { return hidden; }
    /// Called each time the tab is hidden or shown again, after IsHidden() changed.
    void OnVisibility(std::function<void(bool hidden)> handler) {
        onVisibility = std::move(handler);
    }
    /// Called at the first press: browsers let a page start its sound only from a gesture.
    void OnFirstGesture(std::function<void()> handler) { onFirstGesture = std::move(handler); }

    /// The canvas's image size in device pixels.
    glm::ivec2 ImageSize() const { return image; }
    /// Shows `rgba` (ImageSize() pixels, R, G, B, A bytes, rows from the top) on the canvas.
    void Show(const void* rgba);
    /// The page's colour around the canvas (red, green and blue bytes), set only when it
    /// changes.
    void SetSurround(const std::array<std::uint8_t, 3>& rgb);

    /// Fits the screen and the canvas to the stage again: the window was resized or turned.
    void Layout();
    /// A point in the stage's CSS pixels as UI pixels from the screen's lower-left corner; a
    /// point in the bars beside the screen lands at its edge.
    glm::vec2 ToScreen(glm::vec2 stagePoint) const;

  private:
    static int HandleMouse(int type, const EmscriptenMouseEvent* event, void* page);
    static int HandleTouch(int type, const EmscriptenTouchEvent* event, void* page);
    static int HandleKey(int type, const EmscriptenKeyboardEvent* event, void* page);
    static int HandleResize(int type, const EmscriptenUiEvent* event, void* page);
    static int HandleVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* page);
    /// A press: the first one calls OnFirstGesture's handler.
    void NoteGesture();

    Screen& screen;
    PointerInput& pointer;
    Keyboard& keyboard;
    /// The screen's fit in the stage, in CSS pixels.
    ScreenFit fit;
    /// Set at the first frame; a page starts in the club's theme colour.
    std::array<std::uint8_t, 3> surround{0x22, 0x05, 0x4d};
    glm::ivec2 image{1};
    InputMapping input;
    bool hidden = false;
    bool gestured = false;
    std::function<void(bool)> onVisibility;
    std::function<void()> onFirstGesture;
};

}  // namespace engine
