// The data-asset singleton: Instance is the one loaded asset of type T, or null
// (with a log line) when there is none or more than one. Each engine caches its own.
#pragma once

#include <string>

#include "engine/base/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/Asset.h"
#include "engine/runtime/Engine.h"

namespace VX {

template <class T>
class AssetSingleton : public engine::Asset {
  public:
    /// The one asset of type T loaded in `engine`.
    static T* Instance(engine::Engine& engine) {
        // Assets live as long as their engine, and so does its cache.
        T*& cached = engine.Locals().Get<Cache>().instance;
        if (cached) {
            return cached;
        }
        const auto loaded = engine.Assets().AllLoaded<T>();
        if (loaded.empty()) {
            engine::Log::Info("No Instance Found Of:" + engine::TypeName<T>());
        } else if (loaded.size() > 1) {
            engine::Log::Warning("There are more than 1(" + std::to_string(loaded.size()) +
                                 ") instances of " + engine::TypeName<T>() + "...");
        } else {
            cached = loaded.front();
        }
        return cached;
    }

  protected:
    AssetSingleton() = default;

  private:
    struct Cache {
        T* instance = nullptr;
    };
};

}  // namespace VX
