// Component basics: enabling, descriptions for the log and routines bound to
// the component's life.
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

Engine& Component::GetEngine() const {
    if (owner && owner->GetScene()) {
        return owner->GetScene()->GetEngine();
    }
    return Engine::Get();
}

void Component::SetEnabled(bool enable) {
    if (enabled == enable) {
        return;
    }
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
    if (!live && !awakening && !Lifecycle::IsAboutToWake(*this)) {
        throw std::logic_error("StartRoutine: " + Description() + " is not active");
    }
    return GetEngine().Routines().Start(std::move(routine), GetHandle());
}

void Component::StopRoutine(RoutineHandle routine) {
    GetEngine().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopOwnedBy(GetHandle());
}

void Component::Describe(Fields&) {}

}  // namespace engine
