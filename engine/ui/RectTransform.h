// The rectangle of a UI object, anchored to its parent's rectangle: the parent
// RectTransform's, or the screen's for a canvas or an object without one.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The Transform's local position is the truth: the pivot, so the world position is the pivot in
/// screen pixels. The anchored position is derived from it; when the anchor reference point moves
/// (a resize, new anchors or pivot) the object moves along, keeping its anchored position.
/// Until first laid out, the local position reads as the anchored position.
class RectTransform : public Component {
  public:
    /// Fractions of the parent's rectangle, (0, 0) its lower-left corner.
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    /// Fractions of this rectangle: the point that sits at the Transform's position.
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 fraction);

    /// Pixels from the anchor reference point (the anchors' pivot-weighted point) to the pivot.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    /// Pixels added to the anchors' share of the parent's size.
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 delta);
    /// The lower-left corner relative to the lower-left anchor, and the upper-right corner
    /// relative to the upper-right anchor; setting one keeps the other edge in place.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 offset);

    /// Width and height in pixels; a canvas is the size of the screen.
    glm::vec2 Size() const;
    /// Keeps the anchors: the size delta takes up the difference.
    void SetSize(glm::vec2 size);

    /// In its own space, the pivot at the origin.
    Rect LocalRect() const;
    /// In the parent's space.
    Rect RectInParent() const;
    /// The rectangle this one is anchored to, in the parent's space.
    Rect ParentRect() const;
    /// In pixels from the screen's lower-left corner (the bounds of the corners when rotated).
    Rect ScreenRect() const;

    /// Moves the object after its anchor reference point moved, keeping the anchored position.
    /// The setters and the screen call it; code that changes the hierarchy by hand may too.
    void LayOut() const;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    /// Re-parented, it stays where SetParent put it: the anchored position is read afresh
    /// against the new parent.
    void OnParentChanged() override;

  private:
    /// The screen of the object's scene. An object in no scene is still being built: it lays out
    /// on the reference canvas until it is placed.
    Rect ScreenBounds() const;

    bool IsCanvas() const;
    glm::vec2 AnchorReference() const;
    glm::vec2 LocalPosition() const;
    void SetLocalPosition(glm::vec2 position) const;
    /// LayOut over this object and everything under it, inactive parts included.
    void LayOutSubtree() const;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    /// The anchor reference point, in the parent's space, the local position was laid out at.
    mutable glm::vec2 laidOutAt{0.0f};
};

}  // namespace engine
