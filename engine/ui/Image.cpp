// The image's fill and data-file fields.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/Fields.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("sprite", sprite);
    fields.Add("fillAmount", fillAmount);
    SetFillAmount(fillAmount);
}

}  // namespace engine
