// SDL converts mouse and touch positions to canvas coordinates itself once the
// renderer has a logical size, so the letterbox mapping lives in one place.
#include "engine/platform/sdl/Window.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/InputMapping.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/sdl/SdlGamepadRumble.h"
#include "engine/platform/sdl/SdlSubsystems.h"
#include "engine/ui/PointerInput.h"

namespace engine {
namespace {

/// On a machine without a GPU render node, GL is a CPU rasterizer, slower and far larger
/// than the game's own.
bool HasGpu() {
    // With the error code, a missing /dev/dri gives an empty range and so "no GPU", where the
    // plain iterator would throw.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

TouchPhase FingerPhase(Uint32 type) {
    switch (type) {
        case SDL_FINGERDOWN:
            return TouchPhase::Down;
        case SDL_FINGERMOTION:
            return TouchPhase::Move;
        // Handle passes only the three finger events, so what is left here is SDL_FINGERUP.
        default:
            return TouchPhase::Up;
    }
}

}  // namespace

// Tries OpenGL first where the choice allows it, then falls back to an SDL renderer. Exactly one
// of glContext and renderer is set afterwards, and the event code tells the two modes apart by
// whether renderer is null. Each throw stops video by hand or through Close, since the destructor
// does not run for a constructor that throws.
Window::Window(const std::string& title, int canvasWidth, int canvasHeight, WindowDrawing drawing)
    : canvasWidth(canvasWidth), canvasHeight(canvasHeight), title(title) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!StartSdlSubsystems(SDL_INIT_VIDEO)) {
        throw WindowError(std::string("no display: ") + SDL_GetError());
    }
    // SDL falls back to drivers that show nothing; a player gets those only by asking.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The name must match in full: SDL_VIDEODRIVER=dummy opens a dummy window, while dummy reached
    // by SDL's own fallback is refused.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no display");
    }
    // An empty hint counts as no driver named. A named one rules out OpenGL under Choose, but not
    // under Gpu, which tries it even where HasGpu would say no.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool driverNamed = named && *named;
    const bool gl = drawing == WindowDrawing::Gpu ||
                    (drawing == WindowDrawing::Choose && !driverNamed && HasGpu());
    std::string noGl;
    // noGl is filled only by a failed attempt; it stays empty when OpenGL was not tried, and the
    // log line then leaves the reason out.
    if (gl && OpenWithGl(noGl)) {
        return;
    }
    // A named driver decides by itself: anything but "software" asks for acceleration. With none
    // named, only Choose on a machine with a GPU does, so Gpu whose context failed goes straight
    // to the software renderer.
    OpenWithRenderer(driverNamed ? std::string_view(named) != "software"
                                 : drawing == WindowDrawing::Choose && HasGpu(),
                     noGl);
}

bool Window::OpenWithGl(std::string& why) {
    // The attributes must be set before the window is created, as its pixel format is chosen from
    // them then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              openWidth, openHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    glContext = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!glContext) {
        // The reason is copied before the window is destroyed, since later SDL calls may replace
        // it. The window goes too, because OpenWithRenderer makes its own without the OpenGL flag.
        why = SDL_GetError();
        if (window) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        return false;
    }
    // The frame loop keeps the pace; a swap that waited for the display would slow it twice.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void Window::OpenWithRenderer(bool accelerate, const std::string& noGl) {
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              openWidth, openHeight, SDL_WINDOW_RESIZABLE);
    if (window) {
        if (accelerate) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
        // Reached both when acceleration was not asked for and when it failed, so a broken GPU
        // driver still leaves a window.
        if (!renderer) {
            // The window's own pixels, not a GL texture standing in for them: without a GPU
            // that texture would load a CPU GL driver of some 90 MB for nothing.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // A window that failed to open leaves renderer null as well, so this one test covers all three
    // failures. Close then undoes whichever steps succeeded and stops video.
    if (!renderer || SDL_RenderSetLogicalSize(renderer, canvasWidth, canvasHeight) != 0) {
        const std::string why = SDL_GetError();
        Close();
        throw WindowError("no window: " + why);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Asked of the renderer itself, since the software fallback may have replaced the accelerated
    // one requested.
    accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    Log::Info(std::string("window: ") + (accelerated ? "accelerated" : "software") + " renderer (" +
              info.name + ")" + (noGl.empty() ? "" : ", as no OpenGL context opens: " + noGl));
}

// Maps a window point, counted from the top left, to canvas units from the lower left. A 100 by
// 200 canvas in a 400 by 400 window shows at 200 by 400 with its corner at (100, 0), so the point
// (150, 100) is (25, 50) from the top and comes out as (25, 150). Points on the bars fall outside
// the canvas and are not clamped.
glm::vec2 Window::ToCanvas(glm::vec2 point) const {
    glm::ivec2 output(1);
    SDL_GetWindowSize(window, &output.x, &output.y);
    const glm::ivec2 canvas(canvasWidth, canvasHeight);
    const glm::vec2 fromTop = Letterbox::Fit(output, canvas).ToCanvas(point, canvas);
    return {fromTop.x, static_cast<float>(canvasHeight) - fromTop.y};
}

Window::~Window() {
    Close();
}

// The context and the renderer belong to the window and go before it. Null members are skipped, so
// this also cleans up a half-opened window, but the last line stops video each time: it must run
// once for each successful start.
void Window::Close() {
    if (glContext) {
        SDL_GL_DeleteContext(glContext);
        glContext = nullptr;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents(PointerInput& pointer, Keyboard& keyboard) {
    bool closeAsked = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        // Handle stands first so that it runs for every event; the other way round, the events
        // after a close request would be drained unhandled.
        closeAsked = Handle(pointer, keyboard, event) || closeAsked;
    }
    return closeAsked;
}

void Window::WaitForEvent(double seconds) {
    // The null event leaves what arrived in the queue for PumpEvents. Fractions of a millisecond
    // are cut off, so 0.0165 waits at most 16 ms and anything below 0.001 does not wait.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

bool Window::Handle(PointerInput& pointer, Keyboard& keyboard, const SDL_Event& event) {
    const float height = static_cast<float>(canvasHeight);
    // A renderer's logical size makes mouse positions arrive in canvas pixels from the top-left
    // corner and touches as fractions of the canvas; without one, they are the window's. The
    // UI counts from the lower-left corner.
    const auto mousePoint = [&](int x, int y) {
        const glm::vec2 point(static_cast<float>(x), static_cast<float>(y));
        return renderer ? glm::vec2(point.x, height - point.y) : ToCanvas(point);
    };
    const auto touchPoint = [&](const SDL_TouchFingerEvent& finger) {
        if (!renderer) {
            glm::ivec2 output(1);
            SDL_GetWindowSize(window, &output.x, &output.y);
            // Touches come as fractions of the window here; times its size they are window points,
            // which ToCanvas takes past the bars.
            return ToCanvas(glm::vec2(finger.x, finger.y) * glm::vec2(output));
        }
        return glm::vec2(finger.x * static_cast<float>(canvasWidth), (1.0f - finger.y) * height);
    };
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                InputMapping::KeyDown(keyboard, SDL_GetKeyName(event.key.keysym.sym));
            }
            break;
        // SDL also reports every touch as a mouse event; the touch itself is handled below.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Without the touch test one tap would press the pointer twice, once as the mouse and
            // once as the finger.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.Mouse(pointer,
                            event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Down : TouchPhase::Up,
                            mousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Every motion is passed on, held or not; InputMapping drops those made without
                // the button down.
                input.Mouse(pointer, TouchPhase::Move, mousePoint(event.motion.x, event.motion.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            input.Finger(pointer, FingerPhase(event.type), event.tfinger.fingerId,
                         touchPoint(event.tfinger));
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gamepad) {
                gamepad->HandleEvent(event);
            }
            break;
        default:
            break;
    }
    return false;
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            hidden = false;
            // Coming back into view marks the window exposed as well as no longer hidden. A size
            // change below marks it exposed but leaves `hidden` as it was.
            exposed = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            exposed = true;
            break;
        default:
            break;
    }
}

void Window::SetTitle(const std::string& newTitle) {
    if (newTitle == title) {
        return;
    }
    title = newTitle;
    SDL_SetWindowTitle(window, title.c_str());
}

void Window::SetIcon(const PixelSurface& icon) {
    // The surface borrows the icon's pixels without copying them, so freeing it leaves them to
    // their owner. SDL keeps its own copy of the icon, so they need to last only for this call. If
    // no surface can be made, the window keeps the icon it had.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels, icon.w, icon.h, 32,
                                                           icon.pitch, SDL_PIXELFORMAT_ARGB8888);
    if (view) {
        SDL_SetWindowIcon(window, view);
        SDL_FreeSurface(view);
    }
}

}  // namespace engine
