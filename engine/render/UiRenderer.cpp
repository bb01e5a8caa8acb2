// The walk mirrors the raycast's: the same canvases, the same order, the same skipped
// subtrees; only canvas groups differ, since one that stops the pointer still draws.
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/EngineLocals.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/data/AssetStore.h"
#include "engine/data/DataError.h"
#include "engine/render/ClipPainter.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextFit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

UiRenderer::UiRenderer() {
    canvases.reserve(16);
    clipped.reserve(1024);
}

// The sheet and text cache are set before the walk because DrawImage and DrawText read them from
// the members. The canvas list holds plain pointers, so it is rebuilt on every call.
void UiRenderer::Draw(Services& services, Painter& painter) {
    sheet = SheetOf(services);
    texts = &services.locals.Get<TextCache>();
    canvases.clear();
    services.scenes.ForEachLoadedRoot([this](SceneObject& root) { FindCanvases(root); });
    // Sorting on the found order as well keeps it stable without a stable sort's buffer.
    std::sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.index < b.index;
    });
    for (const CanvasEntry& entry : canvases) {
        const SceneObject* parent = entry.object->GetParent();
        // The walk starts at the canvas itself, so the fading of groups further up has to be
        // fetched here. It is asked of the parent, since DrawSubtree multiplies in the canvas
        // object's own groups and they would otherwise count twice.
        const float above = parent ? CanvasGroup::Inherited(*parent).alpha : 1.0f;
        DrawSubtree(*entry.object, above, painter);
    }
}

// The search goes down from a root and stops at inactive objects, so checking each object's own
// flag is enough. A disabled canvas does not end the search: canvases below it are still found.
void UiRenderer::FindCanvases(SceneObject& object) {
    if (object.IsDestroyed() || !object.IsActiveSelf()) {
        return;
    }
    if (const auto* canvas = object.GetComponent<Canvas>();
        canvas && canvas->IsActiveAndEnabled()) {
        canvases.push_back({&object, canvas->SortOrder(), canvases.size()});
        // Canvases nested in this one get no entry of their own. They are drawn in hierarchy order
        // as part of this subtree, and their sort order has no effect.
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        FindCanvases(object.GetChild(i));
    }
}

void UiRenderer::DrawSubtree(SceneObject& object, float alpha, Painter& painter) {
    if (object.IsDestroyed() || !object.IsActiveSelf()) {
        return;
    }
    // Groups are gathered in a pass of their own, so one listed after an image on the same object
    // still fades it. `alpha` is a by-value copy: 0.5 from above and a group of 0.5 leave 0.25 for
    // this object and its children, while siblings keep 0.5.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(&object.GetComponentAt(i));
        if (group && group->IsEnabled()) {
            alpha *= group->Alpha();
        }
    }
    // Nothing below can become visible again by multiplying, so the whole subtree is skipped.
    if (alpha <= 0.0f) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (!component.IsActiveAndEnabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(&component)) {
            DrawImage(*image, alpha, painter);
        } else if (const auto* text = dynamic_cast<const Text*>(&component)) {
            DrawText(*text, alpha, painter);
        }
    }
    // Children come after the object's own components, and later siblings after earlier ones, so
    // each paints over what came before.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        DrawSubtree(object.GetChild(i), alpha, painter);
    }
}

void UiRenderer::DrawImage(const Image& image, float alpha, Painter& painter) {
    glm::vec4 color = image.Color();
    color.a *= alpha;
    const auto* layout = image.GetObject().GetComponent<RectTransform>();
    if (color.a <= 0.0f || !layout || image.FillAmount() <= 0.0f) {
        return;
    }
    Rect rect = layout->ScreenRect();
    const Sprite* sprite = nullptr;
    if (!image.Sprite().empty()) {
        sprite = sheet ? sheet->Find(image.Sprite()) : nullptr;
        // insert reports true only the first time a name goes in, which limits the warning to one
        // per name although the lookup fails on every frame. A missing sheet takes the same path.
        if (!sprite && warnedSprites.insert(image.Sprite()).second) {
            Log::Warning("no sprite \"" + image.Sprite() + "\" in the sprite sheet: " +
                         image.GetObject().GetName() + " draws a plain rectangle");
        }
    }
    // An image with an empty sprite name gets here too, without a warning. A plain colour has
    // nothing to distort, so a partial fill simply narrows the rectangle from the right.
    if (!sprite) {
        rect.size.x *= image.FillAmount();
        Shapes::FillRect(painter, rect, color);
        return;
    }
    if (image.FillAmount() >= 1.0f) {
        sprite->Draw(painter, rect, color);
        return;
    }
    // The sprite is still laid out over the full rectangle and only cut at this x, so its picture
    // is not squeezed. At x 100, width 200 and a fill of 0.25 the cut is at 150.
    ClipPainter clip(painter, clipped, rect.position.x + rect.size.x * image.FillAmount());
    sprite->Draw(clip, rect, color);
}

void UiRenderer::DrawText(const Text& text, float alpha, Painter& painter) {
    glm::vec4 color = text.Color();
    color.a *= alpha;
    if (color.a <= 0.0f) {
        return;
    }
    const std::optional<LaidOutText> laidOut = LayOutText(*texts, text, cutText);
    if (!laidOut) {
        return;
    }
    glm::vec4 outline = text.OutlineColor();
    // `color.a` already includes the groups' alpha, so the outline fades with the text: 0.8 under
    // a text at 0.5 becomes 0.4.
    outline.a *= color.a;
    if (outline.a > 0.0f) {
        // The glyphs drawn around their place first: an outline of about a tenth of the size.
        const float reach = std::max(1.0f, static_cast<float>(laidOut->fitted.pixelSize) / 12.0f);
        // The diagonals use 0.7, about 1 / sqrt(2), so all eight copies lie roughly the same
        // distance out. At 36 pixels the reach is 3; at 12 or less it is 1.
        for (const glm::vec2 direction :
             {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1),
              glm::vec2(-0.7f, -0.7f), glm::vec2(0.7f, -0.7f), glm::vec2(-0.7f, 0.7f),
              glm::vec2(0.7f, 0.7f)}) {
            Rect moved = laidOut->box;
            moved.position += direction * reach;
            painter.DrawText(laidOut->fitted.text, moved, laidOut->fitted.pixelSize, text.Style(),
                             text.Alignment(), outline);
        }
    }
    // Drawn last, so that the text covers the inner part of the outline copies.
    painter.DrawText(laidOut->fitted.text, laidOut->box, laidOut->fitted.pixelSize, text.Style(),
                     text.Alignment(), color);
}

// Looks the sheet up once per engine, told apart by its serial; Draw stores the result in `sheet`,
// which later calls hand back.
const SpriteSheet* UiRenderer::SheetOf(Services& services) {
    if (sheetEngine == services.serial) {
        return sheet;
    }
    // Noted before the lookup, so a missing or broken sheet is remembered as well: the load is not
    // tried again, nor its warning repeated, on each frame.
    sheetEngine = services.serial;
    AssetStore& assets = services.assets;
    Asset* found = assets.Find(SpriteSheet::assetName);
    // A sheet already in the store is used as it is; loading is tried only when the store has a
    // source to load from.
    if (!found && assets.GetSource()) {
        try {
            found = &assets.Load(SpriteSheet::assetName);
        } catch (const DataError& error) {
            Log::Warning(std::string("no sprite sheet, images draw as rectangles: ") +
                         error.what());
        }
    }
    // Gives null both when nothing was found and when the asset of that name is of another type;
    // images are then plain rectangles.
    return dynamic_cast<const SpriteSheet*>(found);
}

}  // namespace engine
