// The frame loop, quitting, instantiation and deferred destruction.
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Lifecycle.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine {
namespace {

Engine* current = nullptr;
std::uint64_t enginesMade = 0;

}  // namespace

Engine::Engine(std::unique_ptr<PreferenceStore> preferences)
    : preferences(std::move(preferences)), previous(current), serial(++enginesMade) {
    if (!this->preferences) {
        throw std::invalid_argument("Engine: a preference store is required");
    }
    current = this;
}

Engine::~Engine() {
    // Tear scenes down while the engine's parts still exist; quitting also flushes the store.
    if (!quitDone) {
        scenes.UnloadAll();
        routines.StopAll();
        FreeReleased();
    }
    if (current == this) {
        current = previous;
    }
}

Engine* Engine::Current() {
    return current;
}

Engine& Engine::Get() {
    if (!current) {
        throw std::logic_error("no engine is running");
    }
    return *current;
}

template <class Pass>
void Engine::ForEachLive(std::size_t count, Pass&& pass) {
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updateList[i].Get();
        if (component && component->IsActiveAndEnabled()) {
            pass(*component);
        }
    }
}

void Engine::Step(double realDelta) {
    clock.Advance(realDelta);
    // Input first, so that every update of the frame sees what the pointer did.
    keyboard.BeginFrame();
    ui.Dispatch();
    // Components that come alive during the frame wait for the next one, so none gets an
    // update before its OnStart. The list only grows at its end until compacted below.
    const std::size_t live = updateList.size();
    ForEachLive(live, [](Component& component) { Lifecycle::Start(component); });
    ForEachLive(live, [](Component& component) {
        Lifecycle::Call(component, &Component::OnUpdate, "OnUpdate");
    });
    routines.Resume(clock);
    timers.Tick();
    tweens.Advance(clock.DeltaTime(), clock.UnscaledDeltaTime());
    audio.Step(clock.UnscaledDeltaTime());
    ForEachLive(live, [](Component& component) {
        Lifecycle::Call(component, &Component::OnAfterUpdate, "OnAfterUpdate");
    });
    scenes.ProcessPending(clock.FrameCount());
    RunDeferredDestroys();
    CompactUpdateList();
    FreeReleased();
    preferences->Flush();
    if (renderer) {
        renderer->Render(*this);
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
        FreeReleased();
    }
    preferences->Flush();
}

SceneObject& Engine::Instantiate(const Template& source, SceneObject* parent) {
    std::unique_ptr<SceneObject> copy = source.Build();
    if (parent) {
        return parent->AddChild(std::move(copy));
    }
    Scene* scene = scenes.GetActiveScene();
    if (!scene) {
        throw std::logic_error("Instantiate \"" + source.GetName() + "\": no scene is loaded");
    }
    return scene->AddRoot(std::move(copy));
}

void Engine::Destroy(SceneObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // A detached object belongs to whoever holds it, who may free it before the frame ends.
    if (!object.GetScene()) {
        throw std::logic_error("Destroy: \"" + object.GetName() +
                               "\" is not in a scene; free it or place it first");
    }
    Lifecycle::MarkDestroyed(object);
    pendingDestroys.push_back(&object);
}

void Engine::DestroyNow(SceneObject& object) {
    ForgetPendingDestroys(object);
    Lifecycle::TearDown(object);
    Lifecycle::MarkDestroyed(object);
    Release(TakeOut(object));
}

void Engine::ForgetPendingDestroys(SceneObject& root) {
    if (pendingDestroys.empty()) {
        return;
    }
    std::erase_if(pendingDestroys, [&](SceneObject* pending) {
        for (const SceneObject* object = pending; object; object = object->GetParent()) {
            if (object == &root) {
                return true;
            }
        }
        return false;
    });
}

void Engine::RunDeferredDestroys() {
    // OnDestroy hooks may destroy more objects; those go in this same pass.
    while (!pendingDestroys.empty()) {
        SceneObject* object = pendingDestroys.back();
        pendingDestroys.pop_back();
        ForgetPendingDestroys(*object);
        Lifecycle::TearDown(*object);
        ForgetPendingDestroys(*object);
        Release(TakeOut(*object));
    }
}

std::unique_ptr<SceneObject> Engine::TakeOut(SceneObject& object) {
    if (SceneObject* parent = object.GetParent()) {
        return parent->Detach(object);
    }
    Scene* scene = object.GetScene();
    // A hook of its teardown (a nested DestroyNow) may have taken it out already.
    if (!scene || std::none_of(scene->roots.begin(), scene->roots.end(),
                               [&](const auto& root) { return root.get() == &object; })) {
        return nullptr;
    }
    return scene->DetachRoot(object);
}

void Engine::Release(std::unique_ptr<SceneObject> object) {
    if (Lifecycle::InHook()) {
        releasedObjects.push_back(std::move(object));
    }
}

void Engine::Release(std::unique_ptr<Scene> scene) {
    if (Lifecycle::InHook()) {
        releasedScenes.push_back(std::move(scene));
    }
}

void Engine::FreeReleased() {
    releasedObjects.clear();
    releasedScenes.clear();
}

void Engine::AddToUpdateList(Component& component) {
    component.updateSlot = updateList.size();
    updateList.emplace_back(&component);
}

void Engine::RemoveFromUpdateList(Component& component) {
    if (component.updateSlot < updateList.size() &&
        updateList[component.updateSlot].GetHandle() == component.GetHandle()) {
        updateList[component.updateSlot].Reset();
        updateListHasHoles = true;
    }
}

void Engine::CompactUpdateList() {
    if (!updateListHasHoles) {
        return;
    }
    updateListHasHoles = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        Component* component = updateList[i].Get();
        if (component && component->IsActiveAndEnabled()) {
            component->updateSlot = kept;
            updateList[kept++] = updateList[i];
        }
    }
    updateList.resize(kept);
}

}  // namespace engine
