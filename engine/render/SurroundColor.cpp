// Read each frame: the club's palette changes its background as it plays.
#include "engine/render/SurroundColor.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace engine {

glm::vec4 SurroundColor(Services& services) {
    const Camera* camera = Camera::Main(services);
    if (!camera) {
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    const Material* material = camera->backgroundMaterial;
    if (material && material->HasColor("_BottomColor")) {
        glm::vec4 color = material->GetColor("_BottomColor");
        color.a = 1.0f;
        return color;
    }
    return camera->backgroundColor;
}

}  // namespace engine
