// Controllers without rumble are skipped: a pad that cannot rumble would hide one
// that can.
#include "engine/platform/sdl/SdlGamepadRumble.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlSubsystems.h"

namespace engine {
namespace {

// The clamp comes first because converting a float outside Uint16's range is undefined. The
// fraction is cut off: 0.5 gives 32767.
Uint16 MotorStrength(float strength) {
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
}

}  // namespace

SdlGamepadRumble::SdlGamepadRumble() {
    // A throw here skips the destructor, so no stop is made for a start that failed.
    if (!StartSdlSubsystems(SDL_INIT_GAMECONTROLLER)) {
        throw std::runtime_error(std::string("no game controller support: ") + SDL_GetError());
    }
    OpenFirst();
}

SdlGamepadRumble::~SdlGamepadRumble() {
    // The controller must be closed while its subsystem is still running; the stop below matches
    // the constructor's one start.
    Close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepadRumble::Rumble(float low, float high, int milliseconds) {
    if (controller) {
        // A negative duration becomes 0, as the unsigned cast would turn it into weeks of rumble.
        SDL_GameControllerRumble(controller, MotorStrength(low), MotorStrength(high),
                                 static_cast<Uint32>(std::max(milliseconds, 0)));
    }
}

void SdlGamepadRumble::HandleEvent(const SDL_Event& event) {
    // For an added device `which` is an index, for a removed one an instance id, so only the
    // removal compares it with `instance`. An arrival simply scans again.
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller) {
        OpenFirst();
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller &&
               event.cdevice.which == instance) {
        Close();
        OpenFirst();
    }
}

void SdlGamepadRumble::OpenFirst() {
    for (int index = 0; index < SDL_NumJoysticks() && !controller; ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        SDL_GameController* opened = SDL_GameControllerOpen(index);
        if (opened && SDL_GameControllerHasRumble(opened)) {
            controller = opened;
            // Indices shift as devices come and go; the instance id stays with this device and is
            // what its removal event carries.
            instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
            const char* name = SDL_GameControllerName(opened);
            Log::Info(std::string("gamepad rumble: ") + (name ? name : "a game controller"));
        } else if (opened) {
            SDL_GameControllerClose(opened);
        }
    }
}

void SdlGamepadRumble::Close() {
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
        instance = -1;
    }
}

}  // namespace engine
