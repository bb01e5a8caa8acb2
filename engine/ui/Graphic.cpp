// The data-file fields every graphic shares.
#include "engine/ui/Graphic.h"

#include "engine/data/Fields.h"

namespace engine {

void Graphic::Describe(Fields& fields) {
    fields.Add("color", color);
    fields.Add("raycastTarget", raycastTarget);
}

}  // namespace engine
