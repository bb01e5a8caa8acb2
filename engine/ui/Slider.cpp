// A slider's value: its range, its rounding and following the pointer.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float bound) {
    minValue = bound;
    // Runs the current value through the new bound: raising the minimum to 0.5 lifts a value of
    // 0.2 to 0.5 and notifies.
    SetValue(value);
}

void Slider::SetMaxValue(float bound) {
    maxValue = bound;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
}

void Slider::SetValue(float newValue) {
    const float constrained = Constrain(newValue);
    // Compared after constraining, so dragging on past an end, or within one whole number, does
    // not notify again.
    if (constrained == value) {
        return;
    }
    // Stored before the callbacks run, so one that reads Value sees the new value.
    value = constrained;
    onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Follow(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    Follow(event.position);
}

void Slider::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Add("minValue", minValue);
    fields.Add("maxValue", maxValue);
    fields.Add("wholeNumbers", wholeNumbers);
    fields.Add("value", value);
    // Assigned directly rather than through SetValue, so describing the fields does not notify.
    value = Constrain(value);
}

float Slider::Constrain(float candidate) const {
    const float rounded = wholeNumbers ? std::round(candidate) : candidate;
    // The minimum is applied last and therefore wins: bounds 5 and 3 give 5.
    return std::max(minValue, std::min(rounded, maxValue));
}

void Slider::Follow(glm::vec2 position) {
    const auto* rect = GetObject().GetComponent<RectTransform>();
    if (!rect || !IsInteractable()) {
        return;
    }
    const Rect area = rect->ScreenRect();
    // Clamped because a drag may leave the rectangle. With a left edge at 100 and width 200, x 150
    // gives 0.25, or 2.5 in a range of 0 to 10.
    const float along = area.size.x > 0.0f
                            ? std::clamp((position.x - area.position.x) / area.size.x, 0.0f, 1.0f)
                            : 0.0f;
    SetValue(minValue + along * (maxValue - minValue));
}

}  // namespace engine
