// Starting the control: without one the level could never be started by a hold.
#include "framework/input/InputManager.h"

#include "engine/data/Fields.h"
#include "framework/core/NullReferenceError.h"
#include "framework/input/InputControl.h"

namespace VX::Managers {

void InputManager::Describe(engine::Fields& fields) {
    fields.Add("controlSystem", controlSystem);
}

void InputManager::Initialize() {
    InputControl* control = controlSystem.Get();
    if (!control) {
        throw NullReferenceError(Description() + ": controlSystem is not set");
    }
    control->Initialize();
    control->SetInput(true);
}

}  // namespace VX::Managers
