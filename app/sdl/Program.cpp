// Dispatches the command line and catches what escapes.
#include "app/sdl/Program.h"

#include <exception>
#include <iostream>
#include <variant>

#include "app/sdl/Game.h"
#include "app/sdl/Options.h"
#include "app/sdl/PrefsCommand.h"
#include "engine/base/Log.h"

namespace danceclub {

int RunProgram(int argc, const char* const* argv) {
    try {
        const std::variant<Options, int> parsed = ParseCommandLine(argc, argv, std::cout);
        if (const int* status = std::get_if<int>(&parsed)) {
            return *status;
        }
        const Options& options = std::get<Options>(parsed);
        return options.command == Command::Play ? PlayGame(options)
                                                : RunPrefsCommand(options, std::cout);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return kExitFailed;
    }
}

}  // namespace danceclub
