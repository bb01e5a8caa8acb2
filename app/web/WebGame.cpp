// The game in the browser. The page reads the saved game from IndexedDB, then calls
// danceclub_start; from there the browser calls one frame per animation frame, as the
// frame loop may not sleep or block there. The other entry points serve the page's
// links, its pagehide and window.danceclub.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Boot.h"
#include "app/StateDump.h"
#include "engine/audio/web/WebAudioOutput.h"
#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/platform/web/WebPage.h"
#include "engine/platform/web/WebVibration.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/web/IndexedDbPreferenceStore.h"
#include "engine/render/web/CanvasRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UserInterface.h"

namespace danceclub {
namespace {

/// Where the build puts the data folder in the page's file system.
constexpr const char* kDataFolder = "/data";

// clang-format off
EM_JS(void, web_first_frame_shown, (), {
    if (Module.onFirstFrame) {
        Module.onFirstFrame();
    }
});
// clang-format on

struct WebRun {
    /// Before the engine, which reads the data through it.
    Boot boot;
    std::optional<engine::Engine> engine;
    std::unique_ptr<engine::WebPage> page;
    engine::WebAudioOutput* audio = nullptr;
    engine::CanvasRenderer* renderer = nullptr;
    StateDump dump = StandardStateDump();
    double lastFrame = 0;
    /// The last frame's stepping and drawing, in milliseconds.
    double frameMilliseconds = 0;
    bool firstFrameAnnounced = false;
    /// Kept for the page between its calls.
    std::string reply;
};

std::unique_ptr<WebRun> run;

void Frame() {
    const double start = emscripten_get_now();
    run->engine->Step((start - run->lastFrame) / 1000.0);
    run->lastFrame = start;
    run->frameMilliseconds = emscripten_get_now() - start;
    if (!run->firstFrameAnnounced && run->renderer->FramesPresented() > 0) {
        run->firstFrameAnnounced = true;
        engine::Log::Info("web: first frame shown");
        web_first_frame_shown();
    }
}

void FollowVisibility(bool hidden) {
    run->audio->SetPaused(hidden);
    if (hidden) {
        // A phone may end a background tab at any moment.
        run->engine->Preferences().Flush();
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                        static_cast<int>(kHiddenFrameSeconds * 1000.0));
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

std::unique_ptr<engine::PreferenceStore> OpenStore(const char* records, bool storageAvailable) {
    if (!storageAvailable) {
        engine::Log::Warning(
            "preferences: the browser refused its storage; playing without saving");
        return std::make_unique<engine::MemoryPreferenceStore>();
    }
    return std::make_unique<engine::IndexedDbPreferenceStore>(records);
}

}  // namespace
}  // namespace danceclub

extern "C" {

/// Starts the game with the saved `records` (see IndexedDbPreferenceStore), or with nothing
/// saved when storage is unavailable. 0 once running; 2 for broken data, logged.
EMSCRIPTEN_KEEPALIVE int danceclub_start(const char* records, int storageAvailable) {
    using danceclub::run;
    run = std::make_unique<danceclub::WebRun>();
    try {
        run->boot.CheckData(danceclub::kDataFolder);
    } catch (const engine::DataError& error) {
        engine::Log::Error(error.what());
        run.reset();
        return 2;
    }
    engine::Engine& engine =
        run->engine.emplace(danceclub::OpenStore(records, storageAvailable != 0));
    run->boot.Start(engine);

    const engine::Screen& screen = engine.Ui().GetScreen();
    run->page = std::make_unique<engine::WebPage>(screen.Width(), screen.Height(),
                                                  engine.Ui().Pointer(), engine.Keyboard());
    auto renderer = std::make_unique<engine::CanvasRenderer>(*run->page);
    run->renderer = renderer.get();
    engine.SetRenderer(std::move(renderer));
    auto audio = std::make_unique<engine::WebAudioOutput>();
    run->audio = audio.get();
    engine.Audio().SetOutput(std::move(audio));
    engine.Haptics().SetRumbleDevice(std::make_unique<engine::WebVibration>());
    run->page->OnFirstGesture([] { run->audio->Start(); });
    run->page->OnVisibility(danceclub::FollowVisibility);

    run->lastFrame = emscripten_get_now();
    emscripten_set_main_loop(danceclub::Frame, 0, false);
    return 0;
}

/// The state dump, as --dump-state writes it.
EMSCRIPTEN_KEEPALIVE const char* danceclub_dump() {
    using danceclub::run;
    run->reply = run->dump.Build(*run->engine).dump();
    return run->reply.c_str();
}

/// The saved game as `danceclub prefs export` prints it.
EMSCRIPTEN_KEEPALIVE const char* danceclub_export() {
    using danceclub::run;
    run->reply = engine::ExportPreferences(run->engine->Preferences());
    return run->reply.c_str();
}

/// Replaces the saved game by a backup made by export; "" when done, else why not (and then
/// nothing changed). The page reloads after it, so the game starts from the backup.
EMSCRIPTEN_KEEPALIVE const char* danceclub_import(const char* backup) {
    using danceclub::run;
    try {
        engine::ImportPreferences(run->engine->Preferences(), backup);
        run->reply.clear();
    } catch (const engine::PreferenceTransferError& error) {
        run->reply = error.what();
    }
    return run->reply.c_str();
}

/// Writes what changed now: the page is going away.
EMSCRIPTEN_KEEPALIVE void danceclub_save() {
    danceclub::run->engine->Preferences().Flush();
}

/// The centre of the visible UI element whose object is named `name`, as "[x, y]" in UI
/// pixels from the screen's lower-left corner, or "null": what a script's click presses.
EMSCRIPTEN_KEEPALIVE const char* danceclub_element_center(const char* name) {
    using danceclub::run;
    const std::optional<glm::vec2> centre = run->engine->Ui().FindVisibleElementCenter(name);
    run->reply = centre ? nlohmann::json::array({centre->x, centre->y}).dump() : "null";
    return run->reply.c_str();
}

/// Tweens jump to their ends while `reduced` is not 0: the page follows the player's
/// prefers-reduced-motion setting, as --reduced-motion does on the desktop.
EMSCRIPTEN_KEEPALIVE void danceclub_set_reduced_motion(int reduced) {
    danceclub::run->engine->Tweens().SetReducedMotion(reduced != 0);
}

/// The last frame's stepping and drawing in milliseconds, for measuring.
EMSCRIPTEN_KEEPALIVE double danceclub_frame_milliseconds() {
    return danceclub::run->frameMilliseconds;
}

}  // extern "C"
