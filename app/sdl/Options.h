// The danceclub command line: what to play, for how long, and the prefs subcommands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace danceclub {

/// The program's exit statuses.
enum ExitStatus : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitStoreInUse = 3 };

enum class Command { Play, PrefsExport, PrefsImport, PrefsReset, PrefsRestoreBackup };

struct Options {
    Command command = Command::Play;
    bool headless = false;
    bool realtime = false;
    bool strict = false;
    /// Stop after this much real time (summed from the frames' real deltas).
    std::optional<double> seconds;
    std::optional<std::uint64_t> frames;
    int fps = 60;
    /// Seeds the game's shared random generator.
    std::optional<unsigned> seed;
    /// Seconds since the epoch at the run's start; without it, the system's clock.
    std::optional<std::int64_t> now;
    /// No punches, shakes or flashing; labels and panels fade instead of moving.
    bool reducedMotion = false;
    /// A device's screen in its pixels, width and height, that the UI screen is fitted to (as
    /// a phone's browser fits it); empty: the authored 720 x 1280.
    std::vector<int> screen;
    /// The device's safe-area insets in its pixels: left, top, right, bottom; empty: none.
    std::vector<float> safeInsets;
    /// What draws the window: "gpu", "software", or empty to take the GPU where there is one.
    std::string renderer;
    /// Empty: the engine's default path; ":memory:" keeps nothing.
    std::string prefs;
    /// Empty: "analytics.jsonl" beside the preference store (none for ":memory:"); "none": none.
    std::string analytics;
    /// Empty: FindDataFolder().
    std::filesystem::path data;
    std::filesystem::path script;
    std::filesystem::path dumpState;
    std::filesystem::path screenshot;
    /// Where each frame's milliseconds of stepping and drawing go at exit, one a line.
    std::filesystem::path frameTimes;
    /// The backup `prefs import` reads.
    std::filesystem::path importFile;
};

/// The options, or the status to exit with at once: after --help or --version (printed to
/// `out`), or after a usage error (one error line naming the problem and pointing to --help).
std::variant<Options, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out);

}  // namespace danceclub
