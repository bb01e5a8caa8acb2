// A perspective camera: projects world points to screen pixels, for effects that
// start at a point of the world and continue on the screen-space UI.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// Extra textures a camera renders besides its picture, for shaders to read.
enum class DepthTextureMode { None, Depth };

constexpr std::string_view EnumNameOf(DepthTextureMode value) {
    switch (value) {
        case DepthTextureMode::None:
            return "None";
        case DepthTextureMode::Depth:
            return "Depth";
    }
    return {};
}

/// Looks along its transform's local -Z axis, with local +Y up and local +X to the right of
/// the view, the same right-handed axes the transforms use. The viewport is the whole screen.
class Camera : public Component {
  public:
    /// The vertical angle of view, in degrees.
    float fieldOfView = 60.0f;
    /// The nearest and farthest distances drawn, in world units along the view axis.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// The camera that screen projections of the game use.
    bool isMain = false;
    /// What the main camera's frame is cleared to: a vertical gradient from the material's
    /// "_BottomColor" to its "_TopColor" when it has both, else `backgroundColor`.
    Material* backgroundMaterial = nullptr;
    /// Red, green, blue, alpha, 0 ... 1.
    glm::vec4 backgroundColor{0.07f, 0.03f, 0.12f, 1.0f};
    /// Also render the scene's depth, for shaders that read it.
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    /// The first enabled camera with isMain set on an active object, scenes in load order,
    /// hierarchy order inside; null when there is none.
    static Camera* Main(Services& services);

    /// x and y in pixels from the screen's lower-left corner, z the distance in front of the
    /// camera along its view axis, in world units (negative behind it). The camera's scale is
    /// ignored; a point in the camera's own plane projects as if just in front of it.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
    void Describe(Fields& fields) override;
};

}  // namespace engine
