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
#include "engine/platform/sdl/SdlGamepadRumble.h"
#include "engine/platform/sdl/SdlSubsystems.h"
#include "engine/ui/PointerInput.h"

namespace engine {
namespace {

/// An accelerated renderer only where a GPU can run it, or where the player names one: on
/// a machine without a GPU render node, GL is a CPU rasterizer, slower and far larger than
/// the game's own.
bool PreferAccelerated() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (named && *named) {
        return std::string_view(named) != "software";
    }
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
        default:
            return TouchPhase::Up;
    }
}

}  // namespace

Window::Window(const std::string& title, int canvasWidth, int canvasHeight)
    : canvasWidth(canvasWidth), canvasHeight(canvasHeight), title(title) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!StartSdlSubsystems(SDL_INIT_VIDEO)) {
        throw WindowError(std::string("no display: ") + SDL_GetError());
    }
    // SDL falls back to drivers that show nothing; a player gets those only by asking.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("no display");
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              openWidth, openHeight, SDL_WINDOW_RESIZABLE);
    if (window) {
        if (PreferAccelerated()) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
        if (!renderer) {
            // The window's own pixels, not a GL texture standing in for them: without a GPU
            // that texture would load a CPU GL driver of some 90 MB for nothing.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer || SDL_RenderSetLogicalSize(renderer, canvasWidth, canvasHeight) != 0) {
        const std::string why = SDL_GetError();
        Close();
        throw WindowError("no window: " + why);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    Log::Info(std::string("window: ") + (accelerated ? "accelerated" : "software") + " renderer (" +
              info.name + ")");
}

Window::~Window() {
    Close();
}

void Window::Close() {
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
        closeAsked = Handle(pointer, keyboard, event) || closeAsked;
    }
    return closeAsked;
}

void Window::WaitForEvent(double seconds) {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

bool Window::Handle(PointerInput& pointer, Keyboard& keyboard, const SDL_Event& event) {
    const float height = static_cast<float>(canvasHeight);
    // Mouse positions arrive in canvas pixels from the top-left corner, touches as fractions
    // of the canvas; the UI counts from the lower-left corner.
    const auto mousePoint = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x), height - static_cast<float>(y));
    };
    const auto touchPoint = [&](const SDL_TouchFingerEvent& finger) {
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
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.Mouse(pointer,
                            event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Down : TouchPhase::Up,
                            mousePoint(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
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
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels, icon.w, icon.h, 32,
                                                           icon.pitch, SDL_PIXELFORMAT_ARGB8888);
    if (view) {
        SDL_SetWindowIcon(window, view);
        SDL_FreeSurface(view);
    }
}

}  // namespace engine
