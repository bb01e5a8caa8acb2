#include "engine/platform/sdl/SdlSubsystems.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr Uint32 warmed = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

}  // namespace

bool StartSdlSubsystems(std::uint32_t subsystems) {
    // Every subsystem starts SDL's events, which would take over the stop signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(subsystems) == 0;
}

SdlWarmStart::SdlWarmStart() : started(StartSdlSubsystems(warmed)) {}

SdlWarmStart::~SdlWarmStart() {
    if (started) {
        SDL_QuitSubSystem(warmed);
    }
}

}  // namespace engine
