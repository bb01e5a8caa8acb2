// The page shows itself by its own object.
#include "game/menu/HeaderContents.h"

#include "engine/core/SceneObject.h"

namespace Game {

void HeaderContents::SetActive(bool val) {
    GetObject().SetActive(val);
}

}  // namespace Game
