// Swerve steps are measured in screen pixels; the sensitivity is made per pixel
// once, at Initialize.
#include "framework/input/SwerveInput.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UserInterface.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventRunner.h"

namespace VX::InputSystem {

using Managers::Events::EventRunner;

void SwerveInput::Describe(engine::Fields& fields) {
    fields.Add("sensitivity", sensitivity);
}

// The field itself is rescaled, so this has to run once per component. A sensitivity of 2 on a
// screen 1000 pixels wide becomes 0.002 per pixel, and a step of 250 pixels then gives 0.5.
void SwerveInput::Initialize() {
    InputControl::Initialize();
    inputArea = GetObject().GetComponent<engine::Image>();
    if (!inputArea) {
        throw NullReferenceError(Description() + ": needs an Image");
    }
    const int width = GetEngine().Ui().GetScreen().Width();
    // A width of zero leaves the sensitivity as authored instead of dividing by zero.
    if (width > 0) {
        sensitivity /= static_cast<float>(width);
    }
}

void SwerveInput::SetInput(bool enabled) {
    if (!inputArea) {
        throw NullReferenceError(Description() + ": SetInput before Initialize");
    }
    inputArea->SetRaycastTarget(enabled);
}

void SwerveInput::OnPointerDown(const engine::PointerEvent& event) {
    // The press is the reference for the first drag step, so the hold itself starts with no
    // movement.
    lastPosition = glm::vec3(event.position, 0.0f);
    axisArgs.x = 0;
    axisArgs.y = 0;
    EventRunner::HoldStart(GetEngine(), axisArgs);
}

void SwerveInput::OnDrag(const engine::PointerEvent& event) {
    axisArgs.x = sensitivity * (event.position.x - lastPosition.x);
    // The vertical axis uses the same width-based factor, so equal pixel distances give equal
    // values both ways.
    axisArgs.y = sensitivity * (event.position.y - lastPosition.y);
    EventRunner::Stationary(GetEngine(), axisArgs);
    // Moving the reference on each step makes the steps add up to the total movement.
    lastPosition = glm::vec3(event.position, 0.0f);
}

void SwerveInput::OnPointerUp(const engine::PointerEvent&) {
    axisArgs.x = 0;
    axisArgs.y = 0;
    EventRunner::HoldFinish(GetEngine(), axisArgs);
}

}  // namespace VX::InputSystem
