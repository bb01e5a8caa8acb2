// The text's data-file fields.
#include "engine/ui/Text.h"

#include "engine/data/Fields.h"

namespace engine {

// Lists the base Graphic's fields first, then binds each text member under the key that data files
// use.
void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("text", text);
    fields.Add("fontSize", fontSize);
    fields.Add("style", style);
    fields.Add("alignment", alignment);
    fields.Add("outlineColor", outlineColor);
}

}  // namespace engine
