// A plain look in the world: a flat rectangle or disc lying on the object, an upright
// rectangle facing the camera, or a ball, in one colour or a material's colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/base/EnumNames.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class Material;

enum class ShapeKind : std::uint8_t {
    /// The unit square of the object's local XZ plane, centred on it.
    FlatRect,
    /// The disc of radius 1 on the object's local XZ plane, centred on it.
    FlatDisc,
    /// An upright rectangle facing the camera, as wide and as tall as the object's world scale.
    Billboard,
    /// A circle around the object whose radius is its largest world-scale component.
    Ball,
};

constexpr std::string_view EnumNameOf(ShapeKind value) {
    switch (value) {
        case ShapeKind::FlatRect:
            return "FlatRect";
        case ShapeKind::FlatDisc:
            return "FlatDisc";
        case ShapeKind::Billboard:
            return "Billboard";
        case ShapeKind::Ball:
            return "Ball";
    }
    return {};
}

class ShapeRenderer : public WorldDrawable {
  public:
    ShapeKind shape = ShapeKind::FlatRect;
    /// Red, green, blue, alpha, 0 ... 1; used when there is no material.
    glm::vec4 color{1.0f};
    /// When set, the colour is the material's property `colorName`, read at every draw so
    /// that code changing the material changes the look.
    Material* material = nullptr;
    std::string colorName = "_TopColor";
    /// Discs and balls fade from the colour at the centre to transparent at the edge: a glow.
    bool soft = false;
    /// The colour's alpha breathes down by up to this fraction and back, every pulseSeconds
    /// of game time; 0 holds it steady.
    float pulseAmount = 0;
    float pulseSeconds = 1;

    /// The colour or the material's, before the pulse.
    glm::vec4 CurrentColor() const;

    void Draw(Painter& painter, const WorldView& view) override;
    void Describe(Fields& fields) override;
};

}  // namespace engine
