// The priority initialization pass over every loaded scene.
#include "framework/core/VXBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/core/VXComparetor.h"

namespace VX {
namespace {

// Runs the initialization that follows a level load: components are gathered, sorted by priority,
// remembered as handles and then called one by one. The handle list and the logging switch live in
// the engine's own locals, so two engines never share them. With priorities 5, -1 and 0 the calls
// run -1, 0, 5.
struct InitializationPass {
    std::vector<engine::Ref<VXBehaviour>> sceneMonos;
    bool loggingOn = false;
};

InitializationPass& PassOf(engine::Engine& engine) {
    return engine.Locals().Get<InitializationPass>();
}

}  // namespace

std::vector<engine::Ref<VXBehaviour>>& VXBehaviour::SceneMonos(engine::Engine& engine) {
    return PassOf(engine).sceneMonos;
}

bool VXBehaviour::LoggingOn(engine::Engine& engine) {
    return PassOf(engine).loggingOn;
}

void VXBehaviour::setLog(engine::Engine& engine, bool logOn) {
    PassOf(engine).loggingOn = logOn;
}

void VXBehaviour::Initialize(engine::Engine& engine) {
    InitializationPass& pass = PassOf(engine);
    std::vector<VXBehaviour*> found = engine.FindAll<VXBehaviour>(true);
    const VXComparetor comparer;
    // std::sort is not stable, so components of equal priority may run in any order; give them
    // different priorities where order matters.
    std::sort(found.begin(), found.end(), [&](const VXBehaviour* x, const VXBehaviour* y) {
        return comparer.Compare(*x, *y) < 0;
    });
    // A component's initialization may destroy another, so the pass holds handles.
    pass.sceneMonos.assign(found.begin(), found.end());
    // Iterates over a copy, because a component may start another pass or edit SceneMonos, which
    // would invalidate iterators into the shared list.
    const std::vector<engine::Ref<VXBehaviour>> order = pass.sceneMonos;
    for (const engine::Ref<VXBehaviour>& component : order) {
        VXBehaviour* behaviour = component.Get();
        if (!behaviour) {
            continue;
        }
        if (pass.loggingOn) {
            engine::Log::Info("Initializing :... " + behaviour->Description() +
                              "-Priority:" + std::to_string(behaviour->priorityLevel));
        }
        behaviour->OnSceneLoadComplete();
    }
}

}  // namespace VX
