// The fill bar.
#include "framework/menu/FillPanel.h"

#include "engine/data/Fields.h"
#include "framework/core/Required.h"

namespace VX::Utility {

// Passes a fraction to the image's fill without clamping it; SetFill throws NullReferenceError
// when the image is not set.
void FillPanel::Describe(engine::Fields& fields) {
    fields.Add("fillImage", fillImage);
}

void FillPanel::SetFill(float fillAmount) {
    Required(fillImage, *this, "fillImage").SetFillAmount(fillAmount);
}

}  // namespace VX::Utility
