// The maximum is set before the value, so a value above the old maximum is kept.
#include "framework/debugger/VXDebuggerProgress.h"

#include "engine/data/Fields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/Required.h"

// Drives a slider and its title as one bar, with Setup passing the range and value through the
// same setters that callers may use alone afterwards. Going from a maximum of 1 to 100 with value
// 40, the slider has room for 40 before it arrives.
void VXDebuggerProgress::Setup(const std::string& objectName, float maxValue, float value,
                               bool showTitle) {
    SetMaxValue(maxValue);
    SetValue(value);
    // Required even when the title is to be hidden, because hiding acts on the label's object.
    engine::Text& label = VX::Required(title, *this, "title");
    if (showTitle) {
        label.SetText(objectName + " :");
    }
    label.GetObject().SetActive(showTitle);
}

void VXDebuggerProgress::SetValue(float value) {
    VX::Required(slider, *this, "slider").SetValue(value);
}

void VXDebuggerProgress::SetMaxValue(float maxValue) {
    VX::Required(slider, *this, "slider").SetMaxValue(maxValue);
}

void VXDebuggerProgress::Describe(engine::Fields& fields) {
    fields.Add("slider", slider);
    fields.Add("title", title);
}
