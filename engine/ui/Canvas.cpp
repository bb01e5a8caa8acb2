// The canvas's data-file fields.
#include "engine/ui/Canvas.h"

#include "engine/data/Fields.h"

namespace engine {

void Canvas::Describe(Fields& fields) {
    fields.Add("sortOrder", sortOrder);
}

}  // namespace engine
