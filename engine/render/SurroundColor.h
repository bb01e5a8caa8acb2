// The colour around the shown screen, where the output is wider (or taller) than the
// screen can grow: the club's own background, so the bars read as part of the room.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

struct Services;

/// The main camera's background material's bottom colour, else its background colour;
/// black without a main camera.
glm::vec4 SurroundColor(Services& services);

}  // namespace engine
