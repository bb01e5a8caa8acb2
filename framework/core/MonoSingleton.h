// The component singleton: Instance finds the first active T in the loaded
// scenes, or creates one on a new object of the active scene. Each engine has its own.
#pragma once

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"
#include "framework/core/NullReferenceError.h"

namespace VX {

template <class T>
class MonoSingleton : public engine::Component {
  public:
    /// Never null: creates an instance in `engine`'s active scene when none is found. Throws
    /// NullReferenceError when no scene is loaded to hold one.
    static T& Instance(engine::Engine& engine) {
        Lookup& lookup = engine.Locals().Get<Lookup>();
        const std::lock_guard<std::mutex> guard(lookup.m_Lock);
        T* instance = lookup.m_Instance.Get();
        if (!instance || lookup.m_ShuttingDown) {
            instance = engine.FindFirstActive<T>();
            if (!instance) {
                instance = &Create(engine);
                lookup.m_ShuttingDown = false;
            }
            lookup.m_Instance = instance;
        }
        return *instance;
    }

    /// Forces the next Instance to search again.
    void OnDestroy() override { ForceSearch(); }
    void OnQuit() override { ForceSearch(); }

  protected:
    MonoSingleton() = default;

  private:
    /// One engine's cached instance and its lock.
    struct Lookup {
        engine::Ref<T> m_Instance;
        std::mutex m_Lock;
        bool m_ShuttingDown = false;
    };

    static T& Create(engine::Engine& engine) {
        engine::Scene* scene = engine.Scenes().GetActiveScene();
        if (!scene) {
            throw NullReferenceError(engine::TypeName<T>() +
                                     ": no scene is loaded to hold the singleton");
        }
        auto object = std::make_unique<engine::SceneObject>(engine::TypeName<T>() + " (Singleton)");
        T& created = object->template AddComponent<T>();
        scene->AddRoot(std::move(object));
        return created;
    }

    void ForceSearch() {
        if (!GetObject().GetScene()) {
            return;
        }
        if (Lookup* lookup = GetEngine().Locals().template Find<Lookup>()) {
            lookup->m_ShuttingDown = true;
        }
    }
};

}  // namespace VX
