// The fill bar.
#include "framework/menu/FillPanel.h"

#include "engine/data/Fields.h"
#include "framework/events/NullReferenceError.h"

namespace VX::Utility {

void FillPanel::Describe(engine::Fields& fields) {
    fields.Add("fillImage", fillImage);
}

void FillPanel::SetFill(float fillAmount) {
    if (!fillImage) {
        throw VX::NullReferenceError(Description() + ": fillImage is not set");
    }
    fillImage->SetFillAmount(fillAmount);
}

}  // namespace VX::Utility
