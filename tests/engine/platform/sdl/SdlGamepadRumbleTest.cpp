// The gamepad on a machine with none: rumbles and controller events do nothing and
// raise no error.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/sdl/SdlGamepadRumble.h"

namespace {

TEST(SdlGamepadRumbleTest, WithoutAControllerNothingHappens) {
    engine::SdlGamepadRumble gamepad;
    ASSERT_FALSE(gamepad.HasController()) << "this test needs a machine without a gamepad";
    // Starting the subsystem leaves notes of its own about optional system libraries.
    SDL_ClearError();
    SDL_Event event{};
    for (Uint32 type : {SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED}) {
        event.type = type;
        event.cdevice.which = 0;
        EXPECT_NO_THROW(gamepad.HandleEvent(event));
        EXPECT_FALSE(gamepad.HasController());
    }
    EXPECT_NO_THROW(gamepad.Rumble(1.0f, 1.0f, 100));
    EXPECT_STREQ(SDL_GetError(), "") << "no SDL call made since failed";
}

}  // namespace
