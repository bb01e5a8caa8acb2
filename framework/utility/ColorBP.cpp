// The data fields of a palette entry.
#include "framework/utility/ColorBP.h"

#include "engine/data/Fields.h"

void ColorBP::Describe(engine::Fields& fields) {
    fields.Add("blockColor", blockColor);
    fields.Add("TopColor", TopColor);
    fields.Add("BottomColor", BottomColor);
}
