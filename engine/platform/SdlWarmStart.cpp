#include "engine/platform/SdlWarmStart.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

}  // namespace

SdlWarmStart::SdlWarmStart() {
    // As the window does: the game's own stop signals end it, SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started = SDL_InitSubSystem(subsystems) == 0;
}

SdlWarmStart::~SdlWarmStart() {
    if (started) {
        SDL_QuitSubSystem(subsystems);
    }
}

}  // namespace engine
