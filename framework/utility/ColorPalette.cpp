// The data fields of a palette.
#include "framework/utility/ColorPalette.h"

#include "engine/data/Fields.h"

void ColorPalette::Describe(engine::Fields& fields) {
    fields.Add("colors", colors);
}
