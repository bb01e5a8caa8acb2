// A plain look in the world: a flat rectangle or disc lying on the object, an upright
// rectangle facing the camera, or a ball, in one colour or a material's colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/data/EnumNames.h"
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

template <>
struct engine::EnumNames<engine::ShapeKind> {
    static constexpr std::array<std::pair<std::string_view, engine::ShapeKind>, 4> entries{{
        {"FlatRect", engine::ShapeKind::FlatRect},
        {"FlatDisc", engine::ShapeKind::FlatDisc},
        {"Billboard", engine::ShapeKind::Billboard},
        {"Ball", engine::ShapeKind::Ball},
    }};
};
