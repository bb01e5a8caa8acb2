// The game in the browser. The page takes the save's lock and reads the saved game from
// IndexedDB, then calls danceclub_start; from there the browser calls one frame per
// animation frame. The other entry points serve the page's links, its pagehide and
// window.danceclub.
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
#include "engine/prefs/BrowserRecords.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/web/IndexedDbPreferenceStore.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/PixelDifference.h"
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
    /// Set for good by danceclub_stop.
    bool stopped = false;
};

std::unique_ptr<WebRun> run;
/// Text handed to the page, kept until its next call.
std::string reply;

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
    if (run->stopped) {
        return;
    }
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

/// Starts the game with the saved `records` (see ReadBrowserRecords), or with nothing saved
/// when storage is unavailable. `{}` once running; else why not, also logged, as
/// `{"data": "why"}` for broken data or `{"save": "why"}` for records it cannot load.
EMSCRIPTEN_KEEPALIVE const char* danceclub_start(const char* records, int storageAvailable) {
    using danceclub::reply;
    using danceclub::run;
    run = std::make_unique<danceclub::WebRun>();
    try {
        run->boot.CheckData(danceclub::kDataFolder);
    } catch (const engine::DataError& error) {
        engine::Log::Error(error.what());
        run.reset();
        reply = nlohmann::json{{"data", "the game's data is broken (see the console)"}}.dump();
        return reply.c_str();
    }
    std::unique_ptr<engine::PreferenceStore> store;
    try {
        store = danceclub::OpenStore(records, storageAvailable != 0);
    } catch (const engine::PreferenceTransferError& error) {
        engine::Log::Error(std::string("preferences: ") + error.what());
        run.reset();
        reply = nlohmann::json{{"save", error.what()}}.dump();
        return reply.c_str();
    }
    engine::Engine& engine = run->engine.emplace(std::move(store));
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
    reply = "{}";
    return reply.c_str();
}

/// The state dump, as --dump-state writes it.
EMSCRIPTEN_KEEPALIVE const char* danceclub_dump() {
    using danceclub::run;
    danceclub::reply = run->dump.Build(*run->engine).dump();
    return danceclub::reply.c_str();
}

/// The saved game as `danceclub prefs export` prints it.
EMSCRIPTEN_KEEPALIVE const char* danceclub_export() {
    danceclub::reply = engine::ExportPreferences(danceclub::run->engine->Preferences());
    return danceclub::reply.c_str();
}

/// The write that replaces the page's records by `backup`, an export (see
/// BrowserImportBatch), as `{"batch": {...}}`; `{"refused": "why"}` for a backup that cannot
/// be imported. Needs no running game: the page also offers it when the save cannot load.
EMSCRIPTEN_KEEPALIVE const char* danceclub_import_batch(const char* backup) {
    try {
        danceclub::reply = "{\"batch\": " + engine::BrowserImportBatch(backup) + "}";
    } catch (const engine::PreferenceTransferError& error) {
        danceclub::reply = nlohmann::json{{"refused", error.what()}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return danceclub::reply.c_str();
}

/// The most bytes of save text the page may hand in, for an import or at the start.
EMSCRIPTEN_KEEPALIVE int danceclub_save_limit() {
    return static_cast<int>(engine::kBrowserSaveBytes);
}

/// Writes what changed now: the page is going away.
EMSCRIPTEN_KEEPALIVE void danceclub_save() {
    danceclub::run->engine->Preferences().Flush();
}

/// Writes what changed and stops the game for good: no more frames or sound. The page is
/// handing the save to another tab, or replacing it by an import.
EMSCRIPTEN_KEEPALIVE void danceclub_stop() {
    using danceclub::run;
    run->engine->Preferences().Flush();
    run->stopped = true;
    emscripten_cancel_main_loop();
    run->audio->SetPaused(true);
}

/// The centre of the visible UI element whose object is named `name`, as "[x, y]" in UI
/// pixels from the screen's lower-left corner, or "null": what a script's click presses.
EMSCRIPTEN_KEEPALIVE const char* danceclub_element_center(const char* name) {
    using danceclub::run;
    const std::optional<glm::vec2> centre = run->engine->Ui().FindVisibleElementCenter(name);
    danceclub::reply = centre ? nlohmann::json::array({centre->x, centre->y}).dump() : "null";
    return danceclub::reply.c_str();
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

/// The screen as it stands drawn by the GPU painter and read back, against the software
/// painter's drawing of it: {"meanLevels", "shareFar" (of pixels more than 24 levels apart),
/// "checksum" (of the GPU's pixels)}, or "null" while the software painter draws.
EMSCRIPTEN_KEEPALIVE const char* danceclub_compare_painters() {
    using danceclub::run;
    engine::Engine& engine = *run->engine;
    const glm::ivec2 size(engine.Ui().GetScreen().Size());
    engine::PixelCopy gpu;
    if (!run->renderer->DrawScreenshot(engine, size, gpu)) {
        danceclub::reply = "null";
        return danceclub::reply.c_str();
    }
    engine::OffscreenSurface software(size);
    engine::FrameRenderer frame;
    frame.Draw(engine, software.GetPainter());
    engine::PixelCopy reference;
    software.GetPainter().SavePixels(reference);
    const auto difference = engine::PixelDifference::Between(gpu, reference, 24);
    std::uint32_t checksum = 2166136261u;
    for (const std::uint32_t pixel : gpu.pixels) {
        checksum = (checksum ^ pixel) * 16777619u;
    }
    danceclub::reply = nlohmann::json({{"meanLevels", difference.meanLevels},
                                       {"shareFar", difference.shareFar},
                                       {"checksum", checksum}})
                           .dump();
    return danceclub::reply.c_str();
}

}  // extern "C"
