// Starting the control: without one the level could never be started by a hold.
#include "framework/input/InputManager.h"

#include "engine/data/Fields.h"
#include "framework/core/Required.h"
#include "framework/input/InputControl.h"

namespace VX::Managers {

void InputManager::Describe(engine::Fields& fields) {
    fields.Add("controlSystem", controlSystem);
}

void InputManager::Initialize() {
    InputControl& control = Required(controlSystem, *this, "controlSystem");
    control.Initialize();
    control.SetInput(true);
}

}  // namespace VX::Managers
