// The field every drawable shares.
#include "engine/render/WorldDrawable.h"

#include "engine/data/Fields.h"

namespace engine {

void WorldDrawable::Describe(Fields& fields) {
    fields.Add("depthBias", depthBias);
}

}  // namespace engine
