// The component singleton: Instance finds the first active T in the loaded
// scenes, or creates one on a new object of the active scene.
#pragma once

#include <mutex>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"

namespace VX {

template <class T>
class MonoSingleton : public engine::Component {
  public:
    /// Never null: creates an instance in `engine`'s active scene when none is found.
    static T& Instance(engine::Engine& engine) {
        const std::lock_guard<std::mutex> guard(m_Lock);
        if (!m_Instance || m_ShuttingDown) {
            m_Instance = engine.FindFirstActive<T>();
            if (!m_Instance) {
                engine::Scene* scene = engine.Scenes().GetActiveScene();
                if (!scene) {
                    throw std::logic_error(engine::TypeName<T>() +
                                           ": no scene is loaded to hold the singleton");
                }
                auto object =
                    std::make_unique<engine::SceneObject>(engine::TypeName<T>() + " (Singleton)");
                T& created = object->template AddComponent<T>();
                scene->AddRoot(std::move(object));
                m_Instance = &created;
                m_ShuttingDown = false;
            }
        }
        return *m_Instance.Get();
    }

    /// Forces the next Instance to search again.
    void OnDestroy() override { m_ShuttingDown = true; }
    void OnQuit() override { m_ShuttingDown = true; }

  protected:
    MonoSingleton() = default;

  private:
    static inline engine::Ref<T> m_Instance;
    static inline std::mutex m_Lock;
    static inline bool m_ShuttingDown = false;
};

}  // namespace VX
