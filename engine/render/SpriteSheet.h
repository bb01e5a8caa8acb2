// The UI's sprites, drawn as vector shapes from data: each sprite is a list of shapes
// in the unit square of the image's rectangle, tinted by the image's colour.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/data/Asset.h"
#include "engine/render/Painter.h"

namespace engine {

enum class SpriteShapeKind { Rect, RoundRect, Circle, Ellipse, Ring, Polygon, Line, Text, Iris };

constexpr std::string_view EnumNameOf(SpriteShapeKind value) {
    switch (value) {
        case SpriteShapeKind::Rect:
            return "rect";
        case SpriteShapeKind::RoundRect:
            return "roundRect";
        case SpriteShapeKind::Circle:
            return "circle";
        case SpriteShapeKind::Ellipse:
            return "ellipse";
        case SpriteShapeKind::Ring:
            return "ring";
        case SpriteShapeKind::Polygon:
            return "polygon";
        case SpriteShapeKind::Line:
            return "line";
        case SpriteShapeKind::Text:
            return "text";
        case SpriteShapeKind::Iris:
            return "iris";
    }
    return {};
}

}  // namespace engine

namespace engine {

/// Coordinates are fractions of the image's rectangle, (0, 0) its lower-left corner and (1, 1)
/// its upper-right one. Lengths that must stay round (radii, widths) are fractions of the
/// rectangle's shorter side; a text's size is a fraction of its height.
struct SpriteShape {
    std::optional<SpriteShapeKind> kind;
    /// Multiplied by the image's colour; a component above 1 brightens the tint (drawing
    /// clamps the product to 1), which is how one tinted sprite gets lighter edges.
    glm::vec4 color{1.0f};
    /// rect and roundRect: the corners, by default the whole image.
    std::optional<glm::vec2> min;
    std::optional<glm::vec2> max;
    /// roundRect: of its own shorter side, at most 0.5. circle and ring: the outer radius.
    std::optional<float> radius;
    /// ring: the hole's radius, below `radius`.
    std::optional<float> innerRadius;
    /// circle, ellipse, ring and text: by default the image's centre.
    std::optional<glm::vec2> center;
    /// ellipse: the half-axes, as fractions of the width and of the height.
    std::optional<glm::vec2> radii;
    /// polygon: at least three points around a convex outline.
    std::optional<std::vector<glm::vec2>> points;
    /// line: the ends and the thickness.
    std::optional<glm::vec2> from;
    std::optional<glm::vec2> to;
    std::optional<float> width;
    /// text: a short UTF-8 glyph run, centred on `center`, `size` of the height, bold by
    /// default.
    std::optional<std::string> text;
    std::optional<float> size;
    std::optional<FontStyle> style;

    void Describe(Fields& fields);
    /// `rect` is the image's rectangle on the screen; an iris fills the painter's whole surface
    /// outside the circle inscribed in the width of `rect`.
    void Draw(Painter& painter, const Rect& rect, const glm::vec4& tint) const;

  private:
    /// Throws std::invalid_argument for a missing, misplaced or out-of-range field.
    void Check() const;
};

struct Sprite {
    std::string name;
    std::vector<SpriteShape> shapes;

    void Describe(Fields& fields);
    /// The shapes in order, later ones over earlier ones.
    void Draw(Painter& painter, const Rect& rect, const glm::vec4& tint) const;
};

class SpriteSheet : public Asset {
  public:
    /// The asset the UI draws its images' sprites from.
    static constexpr std::string_view assetName = "Sprites";

    /// Null when the sheet has no sprite of that name.
    const Sprite* Find(std::string_view name) const;
    const std::vector<Sprite>& Sprites() const { return sprites; }

    /// Data files write {"sprites": [{"name": "button", "shapes": [{"kind": "roundRect",
    /// "radius": 0.3, "color": [1, 1, 1, 1]}, ...]}, ...]}; kinds are rect, roundRect, circle,
    /// ellipse, ring, polygon, line, text and iris. A name given twice is a data error.
    void Describe(Fields& fields) override;

  private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    std::vector<Sprite> sprites;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName;
};

}  // namespace engine
