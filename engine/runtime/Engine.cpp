// The frame loop and quitting.
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Lifecycle.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

std::uint64_t enginesMade = 0;

std::unique_ptr<PreferenceStore> RequireStore(std::unique_ptr<PreferenceStore> preferences) {
    if (!preferences) {
        throw std::invalid_argument("Engine: a preference store is required");
    }
    return preferences;
}

}  // namespace

Engine::Engine(std::unique_ptr<PreferenceStore> preferences)
    : preferences(RequireStore(std::move(preferences))), serial(++enginesMade) {}

Engine::~Engine() {
    // Tear scenes down while the engine's parts still exist; quitting also flushes the store.
    if (!quitDone) {
        scenes.UnloadAll();
        routines.StopAll();
        scenes.FreeReleased();
    }
}

void Engine::Step(double realDelta) {
    clock.Advance(realDelta);
    // Input first, so that every update of the frame sees what the pointer did.
    keyboard.BeginFrame();
    ui.Dispatch();
    {
        // Components that come alive during the frame wait for the next one, so none gets an
        // update before its OnStart: one pass covers the three walks of the lists.
        const UpdateList::Pass live = updates.Open();
        updates.ForEachLive(live, FrameHook::Start,
                            [](Component& component) { Lifecycle::Start(component); });
        updates.ForEachLive(live, FrameHook::Update, [](Component& component) {
            Lifecycle::Call(component, &Component::OnUpdate, "OnUpdate");
        });
        routines.Resume(clock);
        timers.Tick();
        tweens.Advance(clock.DeltaTime(), clock.UnscaledDeltaTime());
        audio.Step(clock.UnscaledDeltaTime());
        updates.ForEachLive(live, FrameHook::AfterUpdate, [](Component& component) {
            Lifecycle::Call(component, &Component::OnAfterUpdate, "OnAfterUpdate");
        });
    }
    scenes.ProcessPending(clock.FrameCount());
    scenes.RunDeferredDestroys();
    updates.Compact();
    scenes.FreeReleased();
    preferences->Flush();
    if (renderer) {
        renderer->Render(services);
    }
}

void Engine::Quit() {
    if (quitDone) {
        return;
    }
    quitDone = true;
    quitRequested = true;
    for (std::size_t i = 0; i < scenes.LoadedCount(); ++i) {
        if (scenes.GetLoaded(i).IsLoaded()) {
            Lifecycle::QuitScene(scenes.GetLoaded(i));
        }
    }
    scenes.UnloadAll();
    routines.StopAll();
    timers.DisposeAll();
    tweens.KillAll();
    // Quitting from a hook: what the hook's caller may still be in goes with the frame.
    if (!Lifecycle::InHook()) {
        scenes.FreeReleased();
    }
    preferences->FinalFlush();
}

}  // namespace engine
