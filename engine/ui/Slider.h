// A value between a minimum and a maximum, set by pressing and dragging along the
// object's rectangle from its left edge (minimum) to its right edge (maximum).
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/Callbacks.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public PointerDownHandler, public PointerDragHandler {
  public:
    /// Called with the new value whenever it changes, except through SetValueWithoutNotify.
    Callbacks<float> onValueChanged;

    float MinValue() const { return minValue; }
    /// Changing a bound clamps the value into the new range, notifying when that changes it.
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    /// Values are rounded to whole numbers.
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    /// Clamped to the range (the minimum when the maximum is below it) and rounded when whole
    /// numbers are on; notifies when the value changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue) { value = Constrain(newValue); }
    /// Where the value lies in the range, from 0 to 1; 0 for an empty range.
    float NormalizedValue() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    void Describe(Fields& fields) override;

  private:
    float Constrain(float candidate) const;
    /// While interactable, the value under the pointer's position along the rectangle.
    void Follow(glm::vec2 position);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

}  // namespace engine
