// A line or block of text drawn in the object's rectangle; by default it lets the
// pointer through to what lies under it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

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

}  // namespace engine

template <>
struct engine::EnumNames<engine::FontStyle> {
    static constexpr std::pair<std::string_view, engine::FontStyle> entries[] = {
        {"Normal", engine::FontStyle::Normal},
        {"Bold", engine::FontStyle::Bold},
        {"Italic", engine::FontStyle::Italic},
        {"BoldItalic", engine::FontStyle::BoldItalic}};
};

template <>
struct engine::EnumNames<engine::TextAlignment> {
    static constexpr std::pair<std::string_view, engine::TextAlignment> entries[] = {
        {"UpperLeft", engine::TextAlignment::UpperLeft},
        {"UpperCenter", engine::TextAlignment::UpperCenter},
        {"UpperRight", engine::TextAlignment::UpperRight},
        {"MiddleLeft", engine::TextAlignment::MiddleLeft},
        {"MiddleCenter", engine::TextAlignment::MiddleCenter},
        {"MiddleRight", engine::TextAlignment::MiddleRight},
        {"LowerLeft", engine::TextAlignment::LowerLeft},
        {"LowerCenter", engine::TextAlignment::LowerCenter},
        {"LowerRight", engine::TextAlignment::LowerRight}};
};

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

    void Describe(Fields& fields) override;

  private:
    std::string text;
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace engine
