// Component basics: enabling, descriptions for the log and routines bound to
// the component's life.
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/core/TypeName.h"

namespace engine {

// Ties a component to its surroundings. Services are reached through the owner object and that
// object's scene, and enabling is handed to Lifecycle, which runs the hooks. Routines are started
// under the component's handle, the key by which Lifecycle stops them all when the component is
// disabled.
Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

Services& Component::GetServices() const {
    if (!owner || !owner->GetScene()) {
        throw std::logic_error(Description() + " is in no scene");
    }
    return owner->GetScene()->GetServices();
}

Engine& Component::GetEngine() const {
    return GetServices().engine;
}

void Component::SetEnabled(bool enable) {
    if (enabled == enable) {
        return;
    }
    // Set before Lifecycle runs a hook: when OnCreate calls SetEnabled(false), the check after it
    // sees the new value and skips OnEnable.
    enabled = enable;
    if (enable) {
        Lifecycle::EnableComponent(*this);
    } else {
        Lifecycle::DisableComponent(*this);
    }
}

std::string Component::TypeName() const {
    return Demangle(typeid(*this));
}

std::string Component::Description() const {
    return (owner ? owner->GetName() : std::string("<no object>")) + " (" + TypeName() + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Three moments qualify: already live, inside its own OnCreate, or still waiting for the walk
    // to reach it.
    if (!live && !awakening && !Lifecycle::IsAboutToWake(*this)) {
        throw std::logic_error("StartRoutine: " + Description() + " is not active");
    }
    return GetServices().routines.Start(std::move(routine), GetHandle());
}

void Component::StopRoutine(RoutineHandle routine) {
    GetServices().routines.Stop(routine);
}

void Component::StopAllRoutines() {
    GetServices().routines.StopOwnedBy(GetHandle());
}

void Component::Describe(Fields&) {}

}  // namespace engine
