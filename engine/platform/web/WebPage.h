// The game's page in the browser: a canvas showing the UI screen letterboxed in its
// stage at the device's pixel ratio, and the stage's mouse, touch, key and visibility
// events, which become the engine's pointer and keys, as the desktop window's do.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/platform/InputMapping.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenUiEvent;
struct EmscriptenVisibilityChangeEvent;

namespace engine {

class Keyboard;
class PointerInput;

class WebPage {
  public:
    /// Pixels in the canvas's image at most: a phone's full resolution costs more to draw per
    /// frame than it shows (1.5 times the UI screen of 720 x 1280).
    static constexpr double maxImagePixels = 720.0 * 1280.0 * 1.5;

    /// Lays the canvas `#canvas` out in the element `#stage` for a screen of `screenWidth` x
    /// `screenHeight` UI pixels, and follows the stage's events from now on: the left mouse
    /// button, the first finger and the keys go through the InputMapping to the pointer and the
    /// keyboard. The pointer and keyboard must outlive this.
    WebPage(int screenWidth, int screenHeight, PointerInput& pointer, Keyboard& keyboard);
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

    /// Fits the canvas to the stage again: the window was resized or turned.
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

    glm::vec2 screen;
    PointerInput& pointer;
    Keyboard& keyboard;
    /// The shown screen's top-left corner in the stage and its CSS pixels per UI pixel.
    glm::vec2 offset{0.0f};
    float scale = 1.0f;
    glm::ivec2 image{1};
    InputMapping input;
    bool hidden = false;
    bool gestured = false;
    std::function<void(bool)> onVisibility;
    std::function<void()> onFirstGesture;
};

}  // namespace engine
