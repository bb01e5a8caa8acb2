// A second process for the preference tests, working on the store file it is given:
//   PATH put KIND KEY VALUE...   sets entries (KIND is int, float or string) and exits
//   PATH dump | open | count KEY exports everything | just opens | sets KEY to 1, 2, 3...
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace {

void Print(std::string_view text) {
    // Unbuffered, so whatever was printed is in the pipe even if the process is killed.
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written <= 0) {
            std::exit(3);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

int Put(engine::PreferenceStore& store, int count, char** words) {
    for (int i = 0; i + 2 < count; i += 3) {
        const std::string_view kind = words[i];
        if (kind == "int") {
            store.SetInt(words[i + 1], std::stoi(words[i + 2]));
        } else if (kind == "float") {
            store.SetFloat(words[i + 1], std::stof(words[i + 2]));
        } else {
            store.SetString(words[i + 1], words[i + 2]);
        }
    }
    Print("ok\n");
    return 0;
}

/// Each line printed is a value already flushed.
[[noreturn]] void Count(engine::PreferenceStore& store, const char* key) {
    for (int frame = 1;; ++frame) {
        store.SetInt(key, frame);
        store.Flush();
        Print(std::to_string(frame) + "\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PATH put|dump|open|count ...\n", argv[0]);
        return 2;
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    try {
        engine::SqlitePreferenceStore store(argv[1]);
        const std::string_view command = argv[2];
        if (command == "put") {
            return Put(store, argc - 3, argv + 3);
        }
        if (command == "dump") {
            Print(engine::ExportPreferences(store));
            return 0;
        }
        if (command == "count" && argc > 3) {
            Count(store, argv[3]);
        }
        if (command == "open") {
            Print("opened\n");
            return 0;
        }
        std::fprintf(stderr, "unknown command %s\n", argv[2]);
        return 2;
    } catch (const engine::PreferenceStoreError& error) {
        Print(error.what());
        Print("\n");
        return 1;
    }
}
