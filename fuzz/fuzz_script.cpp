// Play scripts: any text is either a script or one "FILE:LINE: what is wrong".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/sdl/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        danceclub::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                 "fuzz.script");
    } catch (const danceclub::ScriptError&) {
    }
    return 0;
}
