// Relative finger movement as axis values: each drag step raises the movement
// since the previous step, scaled so that a full screen width is `sensitivity`.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "framework/events/EventArgs.h"
#include "framework/input/InputControl.h"

namespace engine {
class Image;
}

namespace VX::InputSystem {

class SwerveInput : public InputControl,
                    public engine::PointerDownHandler,
                    public engine::PointerDragHandler,
                    public engine::PointerUpHandler {
  public:
    /// Axis change for a drag across the whole screen width; per pixel after Initialize.
    float sensitivity = 1;

    void Initialize() override;
    void SetInput(bool enabled) override;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    void Describe(engine::Fields& fields) override;

  private:
    glm::vec3 lastPosition{0.0f};
    /// Handed to every listener and changed at the next step: listeners copy what they keep.
    Managers::Events::Vector3Args axisArgs;
    engine::Ref<engine::Image> inputArea;
};

}  // namespace VX::InputSystem
