// The engine: owns the clock, the scenes, the routines, the tweens, the audio, the
// haptics and the preference store, and steps one frame in a fixed order (see Step).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/data/AssetStore.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Random.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/TimerRunner.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UserInterface.h"

namespace engine {

class PreferenceStore;

class Engine {
  public:
    explicit Engine(std::unique_ptr<PreferenceStore> preferences);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine in use: the most recently created one that still exists, or null.
    static Engine* Current();
    /// Current(), or a std::logic_error when there is none.
    static Engine& Get();

    /// Distinct for every engine made in this process, so caches can tell engines apart.
    std::uint64_t Serial() const { return serial; }
    Clock& GetClock() { return clock; }
    /// Data assets live as long as the engine, longer than every scene.
    AssetStore& Assets() { return assets; }
    SceneManager& Scenes() { return scenes; }
    RoutineRunner& Routines() { return routines; }
    /// Timers, intervals and every-frame streams; they fire right after the routines resume.
    TimerRunner& Timers() { return timers; }
    /// Value animations; they advance right after the timers fire.
    TweenRunner& Tweens() { return tweens; }
    /// The mixer of every audio source; it mixes the frame's real time right after the tweens.
    AudioSystem& Audio() { return audio; }
    /// The phone's haptic pulses.
    engine::Haptics& Haptics() { return haptics; }
    /// The shared generator behind every random draw; --seed seeds it.
    Random& GetRandom() { return random; }
    engine::Analytics& Analytics() { return analytics; }
    PreferenceStore& Preferences() { return *preferences; }
    /// The screen, the pointer and the UI queries.
    UserInterface& Ui() { return ui; }
    engine::Keyboard& Keyboard() { return keyboard; }
    /// Draws every frame from now on, as the frame's last step; null draws nothing.
    void SetRenderer(std::unique_ptr<engine::Renderer> newRenderer) {
        renderer = std::move(newRenderer);
    }
    engine::Renderer* GetRenderer() const { return renderer.get(); }

    /// One frame: clock; pointer dispatch; start; update; routines; timers; tweens; audio (the
    /// frame's real time, so it sees the values tweens and updates set); after-update; scene
    /// loads; deferred destroys; preference write; the renderer, when one is set.
    void Step(double realDelta);

    /// Runs OnQuit on every component, unloads every scene (which stops every sound), kills
    /// every tween without completing it, then writes the preference store. Later calls do
    /// nothing.
    void Quit();
    bool HasQuit() const { return quitDone; }
    /// Asks the runner to quit after the current frame (scripts, signals, the window).
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }
    int VSyncCount() const { return vSyncCount; }
    void SetVSyncCount(int count) { vSyncCount = count; }

    /// A copy of the template under `parent`, or a root of the active scene when null.
    SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
    /// Refs to the object read as empty at once; it is torn down at the end of the frame.
    void Destroy(SceneObject& object);
    /// Tears the object down now.
    void DestroyNow(SceneObject& object);

    /// The first enabled T on an active object, scenes in load order, hierarchy order inside.
    template <class T>
    T* FindFirstActive() {
        T* found = nullptr;
        VisitLoaded(false, [&](SceneObject& object) {
            ForEachMatch<T>(object, false, [&](T* match) { found = found ? found : match; });
            return found == nullptr;
        });
        return found;
    }

    /// Every T in the loaded scenes, in the same order; with `includeInactive`, also disabled ones
    /// and those on inactive objects.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive) {
        std::vector<T*> found;
        VisitLoaded(includeInactive, [&](SceneObject& object) {
            ForEachMatch<T>(object, includeInactive, [&](T* match) { found.push_back(match); });
            return true;
        });
        return found;
    }

    /// The first object named `name` in the loaded scenes, in the same order, inactive ones
    /// included; null when there is none.
    SceneObject* FindObjectNamed(std::string_view name) {
        SceneObject* found = nullptr;
        VisitLoaded(true, [&](SceneObject& object) {
            found = object.GetName() == name ? &object : nullptr;
            return found == nullptr;
        });
        return found;
    }

    template <class Visitor>
    void VisitLoaded(bool includeInactive, Visitor&& visit) {
        for (std::size_t i = 0; i < scenes.LoadedCount(); ++i) {
            Scene& scene = scenes.GetLoaded(i);
            if (scene.IsLoaded() && !scene.VisitHierarchy(includeInactive, visit)) {
                return;
            }
        }
    }

    /// Calls `visit` with each root object of the loaded scenes, in the same order, for walks
    /// that choose for themselves which subtrees to enter.
    template <class Visitor>
    void ForEachLoadedRoot(Visitor&& visit) {
        for (std::size_t i = 0; i < scenes.LoadedCount(); ++i) {
            Scene& scene = scenes.GetLoaded(i);
            if (!scene.IsLoaded()) {
                continue;
            }
            for (std::size_t root = 0; root < scene.RootCount(); ++root) {
                visit(scene.GetRoot(root));
            }
        }
    }

  private:
    friend class Lifecycle;
    friend class SceneManager;

    template <class T, class Action>
    static void ForEachMatch(SceneObject& object, bool includeDisabled, Action&& action) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            auto* match = dynamic_cast<T*>(&component);
            if (match && (includeDisabled || component.IsEnabled())) {
                action(match);
            }
        }
    }

    void AddToUpdateList(Component& component);
    void RemoveFromUpdateList(Component& component);
    void CompactUpdateList();
    /// Drops deferred destroys inside a subtree that is being torn down another way.
    void ForgetPendingDestroys(SceneObject& root);
    void RunDeferredDestroys();
    /// Takes the object out of its parent or scene; null when it is in neither.
    std::unique_ptr<SceneObject> TakeOut(SceneObject& object);
    /// Keeps what was taken out of the hierarchy; frees it at once unless a hook is running,
    /// since the walk that called the hook may still be inside it, else at the end of the frame.
    void Release(std::unique_ptr<SceneObject> object);
    void Release(std::unique_ptr<Scene> scene);
    void FreeReleased();
    /// Runs `pass` on the live components among the first `count` of the update list.
    template <class Pass>
    void ForEachLive(std::size_t count, Pass&& pass);

    Clock clock;
    AssetStore assets;
    // Before the scenes, so that it outlives every source they hold.
    AudioSystem audio;
    SceneManager scenes{*this};
    RoutineRunner routines{clock};
    TimerRunner timers{clock};
    Random random;
    UserInterface ui{*this};
    engine::Keyboard keyboard;
    engine::Analytics analytics;
    engine::Haptics haptics{clock};
    TweenRunner tweens{random};
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<engine::Renderer> renderer;
    std::vector<Ref<Component>> updateList;
    bool updateListHasHoles = false;
    std::vector<SceneObject*> pendingDestroys;
    std::vector<std::unique_ptr<SceneObject>> releasedObjects;
    std::vector<std::unique_ptr<Scene>> releasedScenes;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool quitRequested = false;
    bool quitDone = false;
    Engine* previous = nullptr;
    std::uint64_t serial;
};

}  // namespace engine
