// The command line: the input's NUL-separated words are the arguments. Parsing gives
// options or an exit status, never an exception.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/sdl/Options.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEchoToStderr(false);
    std::vector<std::string> words{"danceclub"};
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    argv.push_back(nullptr);
    std::ostringstream out;
    danceclub::ParseCommandLine(static_cast<int>(words.size()), argv.data(), out);
    return 0;
}
