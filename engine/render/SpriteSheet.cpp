// Sprite shapes checked when the sheet loads, so that drawing them needs no checks, and
// mapped from the unit square onto the image's rectangle when drawn.
#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/data/Fields.h"
#include "engine/render/Shapes.h"

namespace engine {
namespace {

/// The optional fields of a shape, as bits, so that a table can say which kind uses which.
enum Field : unsigned {
    kMin = 1u << 0,
    kMax = 1u << 1,
    kRadius = 1u << 2,
    kInnerRadius = 1u << 3,
    kCenter = 1u << 4,
    kRadii = 1u << 5,
    kPoints = 1u << 6,
    kFrom = 1u << 7,
    kTo = 1u << 8,
    kWidth = 1u << 9,
    kText = 1u << 10,
    kSize = 1u << 11,
    kStyle = 1u << 12,
};

// Both masks hold Field bits, and `required` has to be a subset of `allowed`: Check would
// otherwise refuse a required field when given and miss it when absent, so no shape of that kind
// could load. A bit in `allowed` alone marks an optional field.
struct KindRule {
    unsigned required;
    unsigned allowed;
};

/// Drawing copies a polygon's points into a fixed array of this size.
constexpr std::size_t kMostPolygonPoints = 32;

/// Indexed by SpriteShapeKind.
constexpr KindRule kRules[] = {
    {0, kMin | kMax},
    {kRadius, kMin | kMax | kRadius},
    {kRadius, kCenter | kRadius},
    {kRadii, kCenter | kRadii},
    {kRadius | kInnerRadius, kCenter | kRadius | kInnerRadius},
    {kPoints, kPoints},
    {kFrom | kTo | kWidth, kFrom | kTo | kWidth},
    {kText | kSize, kText | kCenter | kSize | kStyle},
    {0, 0},
};

void Require(bool condition, const std::string& message) {
    if (!condition) {
        throw std::invalid_argument(message);
    }
}

// Looks at the sign of the cross product at each corner, wrapping round at the end, so either
// winding is accepted. For (0,0), (1,0), (1,1), (0,1) each corner gives 1 * 1 - 0 * 0 = 1, so only
// `turnsLeft` is set and the outline passes.
bool IsConvex(const std::vector<glm::vec2>& points) {
    bool turnsLeft = false;
    bool turnsRight = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        const glm::vec2 c = points[(i + 2) % points.size()];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        turnsLeft = turnsLeft || cross > 0.0f;
        turnsRight = turnsRight || cross < 0.0f;
    }
    // Both flags set means the outline has a dent; neither set means the points lie on one line
    // and enclose no area. A single straight corner gives 0 and does no harm.
    return turnsLeft != turnsRight;
}

// With a rectangle at (100, 40) sized 200 x 80, the point (0.25, 0.5) lands on (150, 80). Nothing
// is clamped, so a coordinate outside 0 to 1 lands outside the rectangle.
glm::vec2 OnRect(const Rect& rect, glm::vec2 unit) {
    return rect.position + unit * rect.size;
}

}  // namespace

// All fields are registered whatever the kind, so that Check can name one that does not belong. A
// key here must match the name in Check's table, which its messages quote.
void SpriteShape::Describe(Fields& fields) {
    fields.Add("kind", kind);
    fields.Add("color", color);
    fields.Add("min", min);
    fields.Add("max", max);
    fields.Add("radius", radius);
    fields.Add("innerRadius", innerRadius);
    fields.Add("center", center);
    fields.Add("radii", radii);
    fields.Add("points", points);
    fields.Add("from", from);
    fields.Add("to", to);
    fields.Add("width", width);
    fields.Add("text", text);
    fields.Add("size", size);
    fields.Add("style", style);
    fields.Validate([this] { Check(); });
}

// The order matters: the kind selects the rule, the rule settles which fields are present, and
// only then do the range tests dereference them without asking again. Draw leans on the same
// guarantee.
void SpriteShape::Check() const {
    Require(kind.has_value(), "a shape needs a \"kind\"");
    const std::string kindName(EnumName(*kind));
    // A new optional field needs a row here as well as a Field bit and a place in kRules; without
    // the row it would be ignored silently instead of being refused where it does not apply.
    const struct {
        Field bit;
        const char* name;
        bool given;
    } given[] = {
        {kMin, "min", min.has_value()},
        {kMax, "max", max.has_value()},
        {kRadius, "radius", radius.has_value()},
        {kInnerRadius, "innerRadius", innerRadius.has_value()},
        {kCenter, "center", center.has_value()},
        {kRadii, "radii", radii.has_value()},
        {kPoints, "points", points.has_value()},
        {kFrom, "from", from.has_value()},
        {kTo, "to", to.has_value()},
        {kWidth, "width", width.has_value()},
        {kText, "text", text.has_value()},
        {kSize, "size", size.has_value()},
        {kStyle, "style", style.has_value()},
    };
    // The enumerator's value is the index, so a kind inserted in the middle of the enumeration
    // needs its rule at the same position, or the later kinds get their neighbours' rules.
    const KindRule& rule = kRules[static_cast<int>(*kind)];
    for (const auto& field : given) {
        // A circle allows kCenter | kRadius, 16 + 4 = 20; "min" is bit 1, and 20 & 1 is 0, so a
        // circle with "min" is refused.
        Require(!field.given || (rule.allowed & field.bit) != 0,
                std::string("\"") + field.name + "\" does not apply to a " + kindName);
        Require(field.given || (rule.required & field.bit) == 0,
                "a " + kindName + " needs \"" + field.name + "\"");
    }
    // The defaults are the ones Draw uses, so a lone "min" of (1, 0) fails against the implied (1,
    // 1). Kinds without corners compare the two defaults and pass.
    const glm::vec2 low = min.value_or(glm::vec2(0.0f));
    const glm::vec2 high = max.value_or(glm::vec2(1.0f));
    Require(low.x < high.x && low.y < high.y, "\"min\" must lie below and left of \"max\"");
    switch (*kind) {
        case SpriteShapeKind::RoundRect:
            // At 0.5 the rounded corners meet: a 40 x 20 box gets a radius of 10, half its height.
            Require(*radius >= 0.0f && *radius <= 0.5f, "\"radius\" must be in [0, 0.5]");
            break;
        case SpriteShapeKind::Circle:
            Require(*radius > 0.0f, "\"radius\" must be above 0");
            break;
        case SpriteShapeKind::Ellipse:
            Require(radii->x > 0.0f && radii->y > 0.0f, "\"radii\" must be above 0");
            break;
        case SpriteShapeKind::Ring:
            // Together the two comparisons also force the outer radius above 0, so it needs no
            // test of its own.
            Require(*innerRadius >= 0.0f && *innerRadius < *radius,
                    "\"innerRadius\" must be at least 0 and below \"radius\"");
            break;
        case SpriteShapeKind::Polygon:
            // The upper limit is what keeps Draw inside its fixed array, which it fills without
            // testing the index.
            Require(
                points->size() >= 3 && points->size() <= kMostPolygonPoints && IsConvex(*points),
                "\"points\" must be 3 to " + std::to_string(kMostPolygonPoints) +
                    " around a convex outline");
            break;
        case SpriteShapeKind::Line:
            Require(*width > 0.0f, "\"width\" must be above 0");
            break;
        case SpriteShapeKind::Text:
            // An empty string still counts as given in the table above, hence a test of its own.
            Require(!text->empty(), "\"text\" must not be empty");
            Require(*size > 0.0f, "\"size\" must be above 0");
            break;
        case SpriteShapeKind::Rect:
        case SpriteShapeKind::Iris:
            break;
    }
}

// Requires a shape that has passed Check: the kind and its required fields are dereferenced
// untested, while optional ones fall back to defaults.
void SpriteShape::Draw(Painter& painter, const Rect& rect, const glm::vec4& tint) const {
    const glm::vec4 paint = color * tint;
    if (paint.a <= 0.0f) {
        return;
    }
    // Scaling round shapes by one side keeps them round: a radius of 0.5 in a 200 x 80 rectangle
    // is 40 pixels both ways.
    const float shorter = std::min(rect.size.x, rect.size.y);
    const glm::vec2 middle = OnRect(rect, center.value_or(glm::vec2(0.5f)));
    // The size is the difference of two mapped corners: a "min" x of 0.25 in a rectangle 200 wide
    // at x = 100 starts at 150 and, up to the default right edge at 300, is 150 wide.
    const auto box = [&] {
        const glm::vec2 low = OnRect(rect, min.value_or(glm::vec2(0.0f)));
        return Rect{low, OnRect(rect, max.value_or(glm::vec2(1.0f))) - low};
    };
    switch (*kind) {
        case SpriteShapeKind::Rect:
            Shapes::FillRect(painter, box(), paint);
            break;
        case SpriteShapeKind::RoundRect: {
            const Rect own = box();
            // The radius follows the shape's own box, not `shorter`, since Check's limit of 0.5 is
            // meant against that box.
            Shapes::FillRoundedRect(painter, own, *radius * std::min(own.size.x, own.size.y),
                                    paint);
            break;
        }
        case SpriteShapeKind::Circle:
            Shapes::FillCircle(painter, middle, *radius * shorter, paint);
            break;
        case SpriteShapeKind::Ellipse:
            // Each half-axis scales with its own side, so radii of (0.5, 0.5) touch all four edges
            // even when the rectangle is not square.
            Shapes::FillEllipse(painter, middle, *radii * rect.size, paint);
            break;
        case SpriteShapeKind::Ring:
            Shapes::FillRing(painter, middle, *innerRadius * shorter, *radius * shorter, paint);
            break;
        case SpriteShapeKind::Polygon: {
            // A fixed array keeps drawing free of allocation; the load checked the count.
            glm::vec2 onScreen[kMostPolygonPoints];
            const std::size_t count = points->size();
            for (std::size_t i = 0; i < count; ++i) {
                onScreen[i] = OnRect(rect, (*points)[i]);
            }
            Shapes::FillConvexPolygon(painter, std::span<const glm::vec2>(onScreen, count), paint);
            break;
        }
        case SpriteShapeKind::Line:
            Shapes::FillLine(painter, OnRect(rect, *from), OnRect(rect, *to), *width * shorter,
                             paint);
            break;
        case SpriteShapeKind::Text: {
            const int pixels = static_cast<int>(std::lround(*size * rect.size.y));
            // The box is the image's rectangle moved so that its centre falls on `middle`; centred
            // alignment then puts the text there, and the default centre leaves the rectangle in
            // place.
            painter.DrawText(*text, Rect{middle - rect.size * 0.5f, rect.size}, pixels,
                             style.value_or(FontStyle::Bold), TextAlignment::MiddleCenter, paint);
            break;
        }
        case SpriteShapeKind::Iris:
            // The radius is half the width even when the height is shorter: for 200 x 80 it is
            // 100, reaching past the top and bottom.
            Shapes::FillOutsideCircle(painter, Rect{glm::vec2(0.0f), glm::vec2(painter.Size())},
                                      rect.Center(), rect.size.x * 0.5f, paint);
            break;
    }
}

void Sprite::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("shapes", shapes);
    fields.Validate([this] { Require(!name.empty(), "a sprite needs a \"name\""); });
}

void Sprite::Draw(Painter& painter, const Rect& rect, const glm::vec4& tint) const {
    for (const SpriteShape& shape : shapes) {
        shape.Draw(painter, rect, tint);
    }
}

// The pointer leads into `sprites`, so it must not be kept across another Describe of this sheet.
const Sprite* SpriteSheet::Find(std::string_view name) const {
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : &sprites[found->second];
}

void SpriteSheet::Describe(Fields& fields) {
    fields.Add("sprites", sprites);
    // Describe may run again on the same sheet, and names left from before would then look like
    // duplicates.
    byName.clear();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Positions are stored rather than pointers, so they stay right if the vector moves its
        // elements. The error names the later entry: "a", "b", "a" fails at sprites[2].
        if (!byName.emplace(sprites[i].name, i).second) {
            throw fields.Context().Error("sprites[" + std::to_string(i) + "]: \"" +
                                         sprites[i].name + "\" is given twice");
        }
    }
}

}  // namespace engine
