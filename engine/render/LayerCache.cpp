// Keeping waits for a second identical frame, so a layer that moves every frame
// costs its recording and one comparison, not a copy of the whole surface as well.
#include "engine/render/LayerCache.h"

namespace engine {

Painter& LayerCache::Begin(glm::ivec2 size) {
    current.Start(size);
    return current;
}

void LayerCache::End(Painter& target) {
    if (haveCopy && current == kept && target.RestorePixels(pixels)) {
        ++copies;
    } else {
        current.Replay(target);
        if (current == previous) {
            haveCopy = target.SavePixels(pixels);
            if (haveCopy) {
                kept.Assign(current);
            }
        }
    }
    previous.Swap(current);
}

}  // namespace engine
