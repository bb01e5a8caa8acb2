// Start-up order matters: nothing may touch the saved game before the data has loaded.
#include "app/sdl/Game.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/Boot.h"
#include "app/RunError.h"
#include "app/dump/StateDump.h"
#include "app/sdl/AnalyticsOption.h"
#include "app/sdl/DataFolder.h"
#include "app/sdl/DeviceScreen.h"
#include "app/sdl/FrameLoop.h"
#include "app/sdl/PrefsCommand.h"
#include "app/sdl/RefusedRun.h"
#include "app/sdl/Script.h"
#include "app/sdl/Signals.h"
#include "app/sdl/WindowedRun.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLoader.h"
#include "engine/platform/sdl/SdlSubsystems.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"

namespace danceclub {
namespace {

/// One frame's milliseconds a line; false, with an error line, when the file cannot be written.
bool WriteFrameTimes(const std::vector<double>& times, const std::filesystem::path& path) {
    std::ofstream out(path);
    for (double milliseconds : times) {
        out << milliseconds << '\n';
    }
    out.flush();
    if (!out) {
        engine::Log::Error("--frame-times: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace

int PlayGame(const Options& options) {
    // First, so that a signal during start-up also ends the game the orderly way.
    const StopSignals signals;

    std::optional<Script> script;
    std::unique_ptr<engine::PreferenceStore> store;
    std::optional<std::filesystem::path> analyticsPath;
    // Before the engine, which reads the data through it.
    Boot boot;
    // Held until the window has opened.
    std::optional<engine::SdlWarmStart> sdlWarmStart;
    try {
        if (!options.script.empty()) {
            script = Script::Load(options.script);
        }
        const std::filesystem::path dataFolder =
            options.data.empty() ? FindDataFolder() : options.data;
        // The display connection of a windowed run takes longer than the data check: the check
        // runs on a thread of its own meanwhile, where one can be started. Headless, it runs in
        // place.
        const std::launch checkOn =
            options.headless ? std::launch::deferred : std::launch::async | std::launch::deferred;
        // A large data folder takes a while: a stop signal ends the check, and the run, at once.
        std::future<void> checked = std::async(
            checkOn, [&] { boot.CheckData(dataFolder, [&] { return signals.Received(); }); });
        if (!options.headless) {
            sdlWarmStart.emplace();
        }
        checked.get();
        store = OpenStoreOption(options.prefs);
        analyticsPath = AnalyticsPath(options);
    } catch (const ScriptError& error) {
        return RefuseRun(error);
    } catch (const engine::DataError& error) {
        return RefuseRun(error);
    } catch (const engine::PreferenceStoreError& error) {
        return RefuseRun(error);
    } catch (const std::filesystem::filesystem_error& error) {
        // A data folder that cannot be walked (a link loop, a folder without access).
        engine::Log::Error(error.path1().string() + ": cannot read it: " + error.code().message());
        return kExitUsage;
    } catch (const engine::LoadStopped&) {
        // Nothing has been opened or written yet: there is nothing to end the orderly way.
        engine::Log::Info("stopped while checking the data");
        return kExitOk;
    }

    // Before the engine, so that it outlives the engine's renderer and gamepad.
    std::unique_ptr<engine::Window> window;
    // The run's one engine: every part below reaches it through what it is handed.
    engine::Engine engine(std::move(store));
    // Nobody hears a headless run, nor a window without a sound device, so nothing is mixed;
    // the sounds still move on as if they played.
    engine.Audio().SetOutput(
        std::make_unique<engine::NullAudioOutput>(engine::NullAudioOutput::Record::Nothing));
    // Music is made ahead on a worker, and a dance whose music is not made yet waits for it, so
    // that a run plays the same however fast the machine is.
    engine.Audio().Tracks().SetMode(engine::TrackBuilding::AheadOrWait);
    if (options.seed) {
        engine.GetRandom().Seed(*options.seed);
    }
    engine.Tweens().SetReducedMotion(options.reducedMotion);
    ApplyDeviceScreen(engine, options);
    if (options.now) {
        engine.GetWallClock().StartAt(*options.now);
    }
    engine.Analytics().SetOutput(analyticsPath);
    boot.Start(engine);

    if (!options.headless) {
        window = OpenWindowedRun(engine, options.renderer);
        sdlWarmStart.reset();
    }

    FrameLoop frames(engine, signals, options.fps, options.realtime,
                     RunLimits{options.seconds, options.frames});
    if (window) {
        frames.UseWindow(*window);
    }
    if (!options.frameTimes.empty()) {
        frames.KeepFrameTimes();
    }
    const StateDump dump = StandardStateDump();
    bool scriptFailed = false;
    if (script) {
        ScriptContext context{engine, frames, dump};
        scriptFailed = !script->Play(context, options.strict);
        // A finished script ends the game unless the limits ask for more.
        if (!frames.Limits().Any() || (scriptFailed && options.strict)) {
            engine.RequestQuit();
        }
    }
    frames.RunUntilStopped();

    // The state the game stopped in, before quitting unloads it.
    std::optional<nlohmann::json> finalState;
    if (!options.dumpState.empty()) {
        finalState = dump.Build(engine);
    }
    int status = scriptFailed && options.strict ? kExitFailed : kExitOk;
    if (!options.screenshot.empty()) {
        try {
            engine::SaveScreenshot(engine, engine.GetRenderer(), options.screenshot);
        } catch (const std::runtime_error& error) {
            engine::Log::Error(error.what());
            status = kExitFailed;
        }
    }
    engine.Quit();
    // The saving failures themselves are in the log already.
    if (engine.Preferences().SavingFails()) {
        status = kExitFailed;
    }
    // The orderly end: what was saved is worth a backup.
    BackUpStore(options.prefs);
    if (finalState) {
        try {
            StateDump::Write(*finalState, options.dumpState);
        } catch (const RunError& error) {
            engine::Log::Error(error.what());
            status = kExitFailed;
        }
    }
    if (!options.frameTimes.empty() && !WriteFrameTimes(frames.FrameTimes(), options.frameTimes)) {
        status = kExitFailed;
    }
    return status;
}

}  // namespace danceclub
