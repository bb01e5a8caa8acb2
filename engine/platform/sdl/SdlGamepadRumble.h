// The haptics layer's gamepad on SDL: the first game controller that can rumble,
// followed as controllers come and go; without one every rumble does nothing.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "engine/platform/RumbleDevice.h"

namespace engine {

class SdlGamepadRumble : public RumbleDevice {
  public:
    /// Starts SDL's game controller support and opens the first controller with rumble; throws
    /// std::runtime_error when SDL cannot start it.
    SdlGamepadRumble();
    ~SdlGamepadRumble() override;

    void Rumble(float low, float high, int milliseconds) override;
    /// Opens a controller that arrives while none is open and lets the open one go when it is
    /// removed (taking the next one with rumble). The window forwards controller events here.
    void HandleEvent(const SDL_Event& event);
    bool HasController() const { return controller != nullptr; }

  private:
    void OpenFirst();
    void Close();

    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
};

}  // namespace engine
