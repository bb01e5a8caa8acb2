// The game's window on SDL2: a scaled, letterboxed canvas the size of the UI
// screen, and the events that become the engine's pointer, keys and quit request.
#pragma once

#include <stdexcept>
#include <string>

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_video.h>

#include "engine/platform/InputMapping.h"
#include "engine/platform/PixelSurface.h"

namespace engine {

class Keyboard;
class PointerInput;
class SdlGamepadRumble;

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
    /// (the UI screen), with an accelerated renderer where a GPU can run one (or
    /// SDL_RENDER_DRIVER names one), else a software one. Throws WindowError.
    Window(const std::string& title, int canvasWidth, int canvasHeight);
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
    SDL_Renderer* SdlRenderer() const { return renderer; }

  private:
    /// Destroys what is open and stops SDL's video.
    void Close();
    /// True for the event that asks to close the window.
    bool Handle(PointerInput& pointer, Keyboard& keyboard, const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);

    int canvasWidth;
    int canvasHeight;
    std::string title;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlGamepadRumble* gamepad = nullptr;
    InputMapping input;
    bool accelerated = false;
    bool hidden = false;
    bool focused = true;
};

}  // namespace engine
