// Parses the command line with CLI11 and turns its errors into one line each.
#include "app/sdl/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/time/WallClock.h"

namespace danceclub {
namespace {

/// Plain decimal digits only: CLI11 itself would take "0x10", "+5", " 5" and "-1" (as a huge
/// unsigned number).
CLI::Validator WholeNumber(std::uint64_t least, std::uint64_t most) {
    const std::string range = std::to_string(least) + " to " + std::to_string(most);
    // A CLI11 validator accepts by returning an empty string and refuses by returning the message.
    // The bounds and the range text are captured by value because the lambda outlives this call.
    return CLI::Validator(
        [=](const std::string& text) {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const bool digitsOnly =
                !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            // Catches overflow, which the digit test cannot: "99999999999999999999" is all digits
            // but does not fit 64 bits, so from_chars reports an error and the text is refused
            // instead of being cut down to some other number.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            const bool valid = digitsOnly && error == std::errc() && stop == end &&
                               value >= least && value <= most;
            return valid ? std::string()
                         : "expected a whole number, " + range + ", got \"" + text + "\"";
        },
        "");
}

/// Digits with an optional fraction ("2", "0.5"): no sign, exponent, blank, "nan" or "inf".
const CLI::Validator kSeconds(
    [](const std::string& text) {
        const std::size_t point = text.find('.');
        const std::string whole = text.substr(0, point);
        const std::string fraction = point == std::string::npos ? "1" : text.substr(point + 1);
        const auto digits = [](const std::string& part) {
            return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        };
        // Beyond 2^64 seconds nothing is a limit any more.
        const bool valid = digits(whole) && digits(fraction) && std::stod(text) <= 0x1p64;
        return valid ? std::string()
                     : "expected a number of seconds, 0 or more, got \"" + text + "\"";
    },
    "");

/// A few CLI11 messages span lines; the user gets one.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    // Breaks at the end have become blanks by now; trimming them lets the caller append its hint
    // directly. "a\nb\n" ends up as "a b".
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// Gives back either the filled options or an exit status, the latter when help or the version was
// asked for or the command line is wrong. Most options are bound directly to their field; the ones
// that must tell "not given" from a value go through the locals below.
std::variant<Options, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out) {
    Options options;
    // These starting values are not defaults of the game: each local is copied into its optional
    // field after parsing, and only if its option was given.
    double seconds = 0;
    std::uint64_t frames = 0;
    unsigned seed = 0;
    std::int64_t now = 0;

    CLI::App app("A casual idle game set in a dance club.", "danceclub");
    // Options of the game stay valid after a subcommand: `danceclub prefs export --prefs P`.
    app.fallthrough();
    app.set_version_flag("--version", std::string("danceclub ") + DANCECLUB_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_flag("--realtime", options.realtime,
                 "Pace frames to the wall clock instead of running as fast as possible");
    CLI::Option* secondsOption =
        app.add_option("--seconds", seconds, "Stop after S seconds of real time")
            ->type_name("S")
            ->check(kSeconds);
    // Zero is a valid limit: FrameLoop::Stopping then holds from the start, as any frame count is
    // at least 0, and no frame is run by the loop.
    CLI::Option* framesOption =
        app.add_option("--frames", frames, "Stop after N frames")
            ->type_name("N")
            ->check(WholeNumber(0, std::numeric_limits<std::uint64_t>::max()));
    // The least value is 1 because FrameLoop divides by it: 50 gives frames of 0.02 seconds.
    app.add_option("--fps", options.fps, "Frames per second; headless frames last 1/N seconds")
        ->type_name("N")
        ->check(WholeNumber(1, 1000))
        ->capture_default_str();
    // The upper bound is that of the variable's own type, so a seed too large for it is refused
    // with the range in the message.
    CLI::Option* seedOption = app.add_option("--seed", seed, "Seed of the game's random numbers")
                                  ->type_name("N")
                                  ->check(WholeNumber(0, std::numeric_limits<unsigned>::max()));
    CLI::Option* nowOption =
        app.add_option("--now", now, "The wall clock at the start, in seconds since the epoch")
            ->type_name("SECONDS")
            ->check(WholeNumber(0, static_cast<std::uint64_t>(engine::WallClock::latestMoment)));
    app.add_flag("--reduced-motion", options.reducedMotion,
                 "No punches, shakes or flashing; labels and panels fade instead of moving");
    // The delimiter splits "390x844" into 390 and 844. ApplyDeviceScreen acts on exactly two
    // values, which expected(2) ensures. The empty description keeps the range out of the help
    // text.
    app.add_option("--screen", options.screen,
                   "Fit the screen to a device of WIDTHxHEIGHT pixels, as a phone's browser does")
        ->type_name("WIDTHxHEIGHT")
        ->delimiter('x')
        ->expected(2)
        ->check(CLI::Range(1, 100000).description(""));
    // "0,47,0,34" means 47 pixels at the top and 34 at the bottom. Unlike the screen's size,
    // insets may have fractions.
    app.add_option("--safe-area", options.safeInsets,
                   "The device's safe-area insets in its pixels (with --screen)")
        ->type_name("LEFT,TOP,RIGHT,BOTTOM")
        ->delimiter(',')
        ->expected(4)
        ->check(CLI::Range(0.0, 100000.0).description(""));
    app.add_option("--renderer", options.renderer,
                   "What draws the window: gpu (OpenGL) or software (default: gpu where the "
                   "machine has one)")
        ->type_name("PAINTER")
        ->check(CLI::IsMember({"gpu", "software"}));
    // This choice also steers the analytics: with :memory: AnalyticsPath gives no file unless
    // --analytics names one.
    app.add_option("--prefs", options.prefs,
                   "Preference store, or :memory: to keep nothing (default: the player's)")
        ->type_name("PATH");
    // The word none is compared literally in AnalyticsPath, so a file of that name has to be given
    // as "./none".
    app.add_option("--analytics", options.analytics,
                   "File the analytics events are appended to, or none (default: beside the "
                   "preference store)")
        ->type_name("PATH");
    app.add_option("--data", options.data,
                   "Data folder (default: data beside the program, else ../share/danceclub from "
                   "its folder)")
        ->type_name("DIR");
    app.add_option("--script", options.script, "Play the commands of a script")->type_name("FILE");
    // Beyond the exit status, PlayGame then ends the run after the failed script even if --seconds
    // or --frames would allow more frames.
    app.add_flag("--strict", options.strict, "Exit with status 1 when a script command fails");
    app.add_option("--dump-state", options.dumpState, "Write the game state as JSON at exit")
        ->type_name("FILE");
    app.add_option("--screenshot", options.screenshot, "Save a screenshot at exit")
        ->type_name("FILE");
    app.add_option("--frame-times", options.frameTimes,
                   "Write each frame's milliseconds of stepping and drawing at exit")
        ->type_name("FILE");

    // No subcommand is required: without one, none of the tests after parsing matches and
    // options.command keeps its default.
    CLI::App* prefs = app.add_subcommand("prefs", "Back up, restore or reset the saved game");
    CLI::App* exportCommand =
        prefs->add_subcommand("export", "Print every saved value as JSON to stdout");
    CLI::App* importCommand =
        prefs->add_subcommand("import", "Replace the saved game by a JSON backup");
    // Being required, a missing FILE is a parse error and takes the same one-line path as the
    // others.
    importCommand->add_option("FILE", options.importFile, "The backup, as written by prefs export")
        ->type_name("")
        ->required();
    CLI::App* resetCommand = prefs->add_subcommand("reset", "Delete every saved value");
    CLI::App* restoreCommand =
        prefs->add_subcommand("restore-backup", "Put back the backup made at the last clean quit");

    try {
        // CLI11 reports help and version requests by throwing too, as kinds of Success. Success
        // derives from ParseError, so its handler must come first, or --help would be logged as an
        // error.
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // Prints the help or version text to the caller's stream and returns CLI11's status for
        // it.
        return app.exit(done, out, out);
    } catch (const CLI::ParseError& error) {
        engine::Log::Error(OneLine(error.what()) + " (see danceclub --help)");
        // CLI11's own error codes are dropped in favour of the program's single status for wrong
        // usage.
        return kExitUsage;
    }

    // The count is tested and not the value, so that "--seconds 0" and "--seed 0" differ from
    // leaving the option out.
    if (secondsOption->count() > 0) {
        options.seconds = seconds;
    }
    if (framesOption->count() > 0) {
        options.frames = frames;
    }
    if (seedOption->count() > 0) {
        options.seed = seed;
    }
    if (nowOption->count() > 0) {
        options.now = now;
    }
    // A parsed subcommand marks its parent as parsed as well, so the test for prefs has to stay
    // last: it then matches just a bare "danceclub prefs", which is refused.
    if (exportCommand->parsed()) {
        options.command = Command::PrefsExport;
    } else if (importCommand->parsed()) {
        options.command = Command::PrefsImport;
    } else if (resetCommand->parsed()) {
        options.command = Command::PrefsReset;
    } else if (restoreCommand->parsed()) {
        options.command = Command::PrefsRestoreBackup;
    } else if (prefs->parsed()) {
        engine::Log::Error(
            "prefs: expected export, import FILE, reset or restore-backup (see danceclub --help)");
        return kExitUsage;
    }
    return options;
}

}  // namespace danceclub
