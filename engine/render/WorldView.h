// The main camera's view of the world for one frame: projects world points to screen
// pixels and tells drawables how large a world unit looks at a point.
#pragma once

#include <optional>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;

class WorldView {
  public:
    /// The camera's pose is read once here; `screenSize` is in pixels.
    WorldView(const Camera& camera, glm::vec2 screenSize);
    /// The view a camera with `fieldOfView` (vertical, degrees) and `nearClip` would have from
    /// `position` turned by `rotation`: for placing a viewpoint before any camera stands there.
    WorldView(const glm::vec3& position, const glm::quat& rotation, float fieldOfView,
              float nearClip, glm::vec2 screenSize);

    /// x and y in pixels from the screen's lower-left corner, z the camera depth; a point in
    /// the camera's own plane projects as if just in front of it.
    glm::vec3 Project(const glm::vec3& world) const;
    /// Pixels from the lower-left corner; empty for a point nearer than the near plane.
    std::optional<glm::vec2> ToScreen(const glm::vec3& world) const;
    /// World units along the view axis in front of the camera (negative behind it).
    float Depth(const glm::vec3& world) const;
    /// How many pixels one world unit across the view spans at `world`'s depth; 0 nearer
    /// than the near plane.
    float PixelsPerUnit(const glm::vec3& world) const;
    /// `out.size()` points of the circle of `radius` on the local XZ plane of
    /// `localToWorld`, projected; false, with `out` unspecified, when one is behind.
    bool ProjectFlatCircle(const glm::mat4& localToWorld, float radius,
                           std::span<glm::vec2> out) const;

    glm::vec2 ScreenSize() const { return screenSize; }

  private:
    glm::vec3 position;
    glm::quat toView;
    glm::vec2 screenSize;
    /// Pixels per unit of view-space height at depth 1.
    float focalPixels;
    float nearClip;
};

}  // namespace engine
