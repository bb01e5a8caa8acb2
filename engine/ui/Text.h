// A line or block of text drawn in the object's rectangle; by default it lets the
// pointer through to what lies under it.
#pragma once

#include <string>

#include <glm/vec4.hpp>
#include <string_view>
#include <utility>

#include "engine/base/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Holds a string with its size, style and alignment, and gives both enums a function that turns a
// value into its name. The setters only store what they are given; nothing here measures or draws.
// Describe lists the same four members as data fields.
enum class FontStyle { Normal, Bold, Italic, BoldItalic };

// A new enumerator needs its own case here, or its name comes out empty.
constexpr std::string_view EnumNameOf(FontStyle value) {
    switch (value) {
        case FontStyle::Normal:
            return "Normal";
        case FontStyle::Bold:
            return "Bold";
        case FontStyle::Italic:
            return "Italic";
        case FontStyle::BoldItalic:
            return "BoldItalic";
    }
    // Reached only by a value that matches no case, such as `static_cast<FontStyle>(7)`, which
    // gives an empty view.
    return {};
}

/// Where the text sits in its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The argument's type picks the overload, so generic code can call EnumNameOf on either enum.
constexpr std::string_view EnumNameOf(TextAlignment value) {
    switch (value) {
        case TextAlignment::UpperLeft:
            return "UpperLeft";
        case TextAlignment::UpperCenter:
            return "UpperCenter";
        case TextAlignment::UpperRight:
            return "UpperRight";
        case TextAlignment::MiddleLeft:
            return "MiddleLeft";
        case TextAlignment::MiddleCenter:
            return "MiddleCenter";
        case TextAlignment::MiddleRight:
            return "MiddleRight";
        case TextAlignment::LowerLeft:
            return "LowerLeft";
        case TextAlignment::LowerCenter:
            return "LowerCenter";
        case TextAlignment::LowerRight:
            return "LowerRight";
    }
    return {};
}

}  // namespace engine

namespace engine {

class Text : public Graphic {
  public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    /// In pixels.
    int FontSize() const { return fontSize; }
    void SetFontSize(int size) { fontSize = size; }
    FontStyle Style() const { return style; }
    void SetStyle(FontStyle value) { style = value; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    /// Drawn around the glyphs, so a text reads over any background; transparent (the default)
    /// draws none. Its alpha follows the text's.
    const glm::vec4& OutlineColor() const { return outlineColor; }
    void SetOutlineColor(const glm::vec4& color) { outlineColor = color; }

    void Describe(Fields& fields) override;

  private:
    std::string text;
    glm::vec4 outlineColor{0.0f};
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace engine
