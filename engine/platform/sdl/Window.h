// The game's window on SDL2: a scaled, letterboxed canvas the size of the UI
// screen, and the events that become the engine's pointer, keys and quit request.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_video.h>

#include "engine/platform/InputMapping.h"
#include "engine/platform/PixelSurface.h"

namespace engine {

class Keyboard;
class PointerInput;
class SdlGamepadRumble;

/// What draws the window's frames: the GPU painter through an OpenGL context of the
/// window's own, or an SDL renderer (an accelerated one only when SDL_RENDER_DRIVER names
/// it); Choose takes OpenGL where a GPU is present.
enum class WindowDrawing { Choose, Gpu, Software };

/// No display, or no window or renderer on it.
class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Window {
  public:
    /// The window's size when it opens, in screen pixels; it scales from there.
    static constexpr int openWidth = 540;
    static constexpr int openHeight = 960;

    /// Opens a resizable window titled `title` whose canvas is `canvasWidth` x `canvasHeight`
    /// (the UI screen), drawn as `drawing` asks: an OpenGL context that cannot be made gives
    /// way to a software renderer with one info line. Throws WindowError.
    Window(const std::string& title, int canvasWidth, int canvasHeight,
           WindowDrawing drawing = WindowDrawing::Choose);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every waiting event: mouse, touches and keys go through the InputMapping to the
    /// pointer (in UI pixels from the canvas's lower-left corner) and the keyboard, closing the
    /// window asks to quit, and controller arrivals and removals go to the gamepad. True when
    /// the window was asked to close.
    bool PumpEvents(PointerInput& pointer, Keyboard& keyboard);
    /// Sleeps until an event waits or `seconds` have passed; the event is left for PumpEvents.
    void WaitForEvent(double seconds);
    /// Minimised or hidden: nothing is drawn until it is shown again.
    bool IsHidden() const { return hidden; }
    /// Hidden, or shown without the keyboard's focus (another window is in front).
    bool IsInBackground() const { return hidden || !focused; }
    /// The title bar's text; setting the one it has already changes nothing.
    void SetTitle(const std::string& newTitle);
    /// The window's icon, copied from `icon`.
    void SetIcon(const PixelSurface& icon);
    bool IsAccelerated() const { return accelerated; }
    /// Null follows no gamepad; the gamepad must outlive this or be unset.
    void SetGamepad(SdlGamepadRumble* newGamepad) { gamepad = newGamepad; }

    SDL_Window* SdlWindow() const { return window; }
    /// The UI screen's size, which the window shows letterboxed.
    glm::ivec2 CanvasSize() const { return {canvasWidth, canvasHeight}; }
    /// Null while an OpenGL context draws.
    SDL_Renderer* SdlRenderer() const { return renderer; }
    /// The window's OpenGL context, current on the thread that opened it; null while an SDL
    /// renderer draws.
    SDL_GLContext GlContext() const { return glContext; }
    /// True once after the window was shown again or changed size: what it showed may be gone,
    /// so a frame like the last one must be drawn all the same.
    bool TakeExposed() { return std::exchange(exposed, false); }

  private:
    /// Destroys what is open and stops SDL's video.
    void Close();
    /// A window with an OpenGL 3.3 core context; false, with nothing left open and `why`
    /// set, when the display gives none.
    bool OpenWithGl(std::string& why);
    /// A window with an SDL renderer; its info line gives `noGl`, why OpenGL did not open,
    /// when that is not empty.
    void OpenWithRenderer(bool accelerate, const std::string& noGl);
    /// A window point (pixels from its top-left corner) as UI pixels from the canvas's
    /// lower-left corner.
    glm::vec2 ToCanvas(glm::vec2 point) const;
    /// True for the event that asks to close the window.
    bool Handle(PointerInput& pointer, Keyboard& keyboard, const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);

    int canvasWidth;
    int canvasHeight;
    std::string title;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext glContext = nullptr;
    SdlGamepadRumble* gamepad = nullptr;
    InputMapping input;
    bool accelerated = false;
    bool hidden = false;
    bool focused = true;
    bool exposed = true;
};

}  // namespace engine
