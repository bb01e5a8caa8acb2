// Draws the UI of the loaded scenes: every active canvas, lowest sort order first, and
// in each the images and texts in hierarchy order, so what is drawn on top is what the
// pointer hits (see UserInterface::Raycast).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

class Canvas;
struct Services;
class Image;
class SceneObject;
class SpriteSheet;
class Text;
class TextCache;

class UiRenderer {
  public:
    UiRenderer();

    /// Images draw their sprite from the engine's SpriteSheet::assetName; without a sheet, or
    /// for a name it does not have (one warning per name), an image is a plain rectangle.
    void Draw(Services& services, Painter& painter);

  private:
    struct CanvasEntry {
        SceneObject* object;
        int sortOrder;
        /// The order found in, which breaks ties of sort order.
        std::size_t index;
    };

    void FindCanvases(SceneObject& object);
    /// `alpha` is what the canvas groups above `object` leave.
    void DrawSubtree(SceneObject& object, float alpha, Painter& painter);
    void DrawImage(const Image& image, float alpha, Painter& painter);
    void DrawText(const Text& text, float alpha, Painter& painter);
    const SpriteSheet* SheetOf(Services& services);

    std::vector<CanvasEntry> canvases;
    std::vector<PaintVertex> clipped;
    const SpriteSheet* sheet = nullptr;
    /// The engine the sheet was looked up for; 0 before the first frame.
    std::uint64_t sheetEngine = 0;
    /// The text cache of the engine being drawn.
    TextCache* texts = nullptr;
    std::set<std::string, std::less<>> warnedSprites;
    /// The shown part of a text cut to fit, reused so that drawing allocates nothing.
    std::string cutText;
};

}  // namespace engine
