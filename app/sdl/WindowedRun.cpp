// Each piece that cannot open is left out with one line; only the window itself
// decides between windowed and headless.
#include "app/sdl/WindowedRun.h"

#include <stdexcept>
#include <string>

#include "app/sdl/WindowIcon.h"
#include "app/sdl/WindowTitle.h"
#include "engine/audio/sdl/SdlAudioOutput.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlGamepadRumble.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/sdl/WindowRenderer.h"
#include "engine/runtime/Engine.h"

namespace danceclub {

std::unique_ptr<engine::Window> OpenWindowedRun(engine::Engine& engine, std::string_view renderer) {
    std::unique_ptr<engine::Window> window;
    // The match is exact: any other text, the empty default included, ends up as Choose.
    const engine::WindowDrawing drawing = renderer == "gpu"        ? engine::WindowDrawing::Gpu
                                          : renderer == "software" ? engine::WindowDrawing::Software
                                                                   : engine::WindowDrawing::Choose;
    // The window comes before every change to the engine, so the headless return leaves the
    // engine's renderer, sound output and rumble device as they were.
    try {
        const engine::Screen& screen = engine.Ui().GetScreen();
        window = std::make_unique<engine::Window>(kWindowTitle, screen.Width(), screen.Height(),
                                                  drawing);
    } catch (const engine::WindowError& error) {
        engine::Log::Info(std::string(error.what()) + ": running headless");
        return nullptr;
    }
    SetGameIcon(*window);
    // The renderer is bound to the heap object, so returning the unique_ptr hands over ownership
    // without moving the window it draws into.
    engine.SetRenderer(std::make_unique<engine::WindowRenderer>(*window));
    try {
        // When the constructor throws, SetOutput is never reached and the engine keeps the output
        // it had.
        engine.Audio().SetOutput(std::make_unique<engine::SdlAudioOutput>());
    } catch (const engine::AudioDeviceError& error) {
        engine::Log::Info(std::string(error.what()) + ": playing silently");
    }
    try {
        auto gamepad = std::make_unique<engine::SdlGamepadRumble>();
        // The window gets a plain pointer while the engine's haptics take ownership. This must
        // come before the move below, after which gamepad.get() would be null.
        window->SetGamepad(gamepad.get());
        engine.Haptics().SetRumbleDevice(std::move(gamepad));
    } catch (const std::runtime_error& error) {
        engine::Log::Info(std::string(error.what()) + ": no gamepad rumble");
    }
    return window;
}

}  // namespace danceclub
