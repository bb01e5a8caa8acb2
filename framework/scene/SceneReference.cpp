// The stored form of a scene reference: its path, nothing else.
#include "framework/scene/SceneReference.h"

#include "engine/data/Fields.h"

namespace VX::Utility {

void SceneReference::Describe(engine::Fields& fields) {
    fields.Add("scenePath", scenePath);
}

}  // namespace VX::Utility
