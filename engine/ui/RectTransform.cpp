// Anchoring a UI rectangle to its parent's, and keeping the object's Transform on it.
#include "engine/ui/RectTransform.h"

#include <array>
#include <limits>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Services.h"
#include "engine/data/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UserInterface.h"

namespace engine {

// Anchors move the reference point and, when they differ, change the size too, which moves the
// reference points of descendants; laying out the whole subtree keeps every anchored position
// below unchanged.
void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    anchorMin = anchor;
    LayOutSubtree();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    anchorMax = anchor;
    LayOutSubtree();
}

void RectTransform::SetPivot(glm::vec2 fraction) {
    pivot = fraction;
    LayOutSubtree();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    LayOut();
    return LocalPosition() - laidOutAt;
}

// Descendants need no layout here: their reference points come from this rectangle's
// pivot-relative LocalRect, which a move leaves alone.
void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    LayOut();
    SetLocalPosition(laidOutAt + position);
}

void RectTransform::SetSizeDelta(glm::vec2 delta) {
    sizeDelta = delta;
    LayOutSubtree();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta * pivot;
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Read before sizeDelta changes, since OffsetMax is computed from it. With pivot 0.5, size
    // delta 100 and anchored position 0 the offsets are -50 and 50; setting the lower one to -70
    // gives size delta 120 and anchored position -10, so the upper one stays 50.
    const glm::vec2 upperRight = OffsetMax();
    sizeDelta = upperRight - offset;
    SetAnchoredPosition(offset + sizeDelta * pivot);
    LayOutSubtree();
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    // Mirror of SetOffsetMin: the lower-left offset has to be taken while sizeDelta still holds
    // the old value.
    const glm::vec2 lowerLeft = OffsetMin();
    sizeDelta = offset - lowerLeft;
    SetAnchoredPosition(lowerLeft + sizeDelta * pivot);
    LayOutSubtree();
}

glm::vec2 RectTransform::Size() const {
    if (IsCanvas()) {
        return ScreenBounds().size;
    }
    // Equal anchors cancel the parent's share and leave sizeDelta as the size. Anchors 0 and 1 in
    // a parent 720 wide with a delta of -40 give 680.
    return (anchorMax - anchorMin) * ParentRect().size + sizeDelta;
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSizeDelta(size - (anchorMax - anchorMin) * ParentRect().size);
}

Rect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    return {-pivot * size, size};
}

Rect RectTransform::RectInParent() const {
    LayOut();
    Rect rect = LocalRect();
    rect.position += LocalPosition();
    return rect;
}

Rect RectTransform::ScreenBounds() const {
    if (const Scene* scene = GetObject().GetScene()) {
        return scene->GetServices().ui.GetScreen().Bounds();
    }
    return {glm::vec2(0.0f), glm::vec2(Screen::defaultWidth, Screen::defaultHeight)};
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = GetObject().GetParent();
    // Only the direct parent is asked. Below a parent without a RectTransform the screen is used,
    // even if an object further up has one.
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRect && !IsCanvas()) {
        return parentRect->LocalRect();
    }
    return ScreenBounds();
}

Rect RectTransform::ScreenRect() const {
    // The world matrix reads every ancestor's position, so each must be in place.
    for (const SceneObject* object = &GetObject(); object; object = object->GetParent()) {
        if (const auto* rect = object->GetComponent<RectTransform>()) {
            rect->LayOut();
        }
    }
    const Rect local = LocalRect();
    const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    const std::array<glm::vec2, 4> corners = {local.Min(), glm::vec2(local.Max().x, local.Min().y),
                                              local.Max(), glm::vec2(local.Min().x, local.Max().y)};
    // Starting from inverted extremes lets the first corner replace both bounds.
    glm::vec2 lowest(std::numeric_limits<float>::max());
    glm::vec2 highest(std::numeric_limits<float>::lowest());
    for (const glm::vec2& corner : corners) {
        const glm::vec2 onScreen(toWorld * glm::vec4(corner, 0.0f, 1.0f));
        lowest = glm::min(lowest, onScreen);
        highest = glm::max(highest, onScreen);
    }
    return {lowest, highest - lowest};
}

// Const because getters call it to bring the position up to date; only laidOutAt and the Transform
// change. When the reference goes from 360 to 540, a local position of 400 becomes 580 and the
// anchored position stays 40.
void RectTransform::LayOut() const {
    const glm::vec2 reference = AnchorReference();
    if (reference != laidOutAt) {
        SetLocalPosition(LocalPosition() + reference - laidOutAt);
        laidOutAt = reference;
    }
}

void RectTransform::Describe(Fields& fields) {
    fields.Add("anchorMin", anchorMin);
    fields.Add("anchorMax", anchorMax);
    fields.Add("pivot", pivot);
    fields.Add("sizeDelta", sizeDelta);
    // Not laid out here: the object is still being built, away from its parent.
    glm::vec2 anchored = LocalPosition() - laidOutAt;
    fields.Add("anchoredPosition", anchored);
    // Written back relative to the same laidOutAt, so the next LayOut carries the described
    // anchored position to the real reference point.
    SetLocalPosition(laidOutAt + anchored);
}

void RectTransform::OnEnable() {
    LayOut();
}

void RectTransform::OnParentChanged() {
    // Only the remembered reference changes. Calling LayOut instead would shift the object by the
    // difference between the old and new parents' reference points.
    laidOutAt = AnchorReference();
}

bool RectTransform::IsCanvas() const {
    return GetObject().GetComponent<Canvas>() != nullptr;
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // A canvas stretches over the whole screen whatever its anchors say.
    const glm::vec2 low = IsCanvas() ? glm::vec2(0.0f) : anchorMin;
    const glm::vec2 high = IsCanvas() ? glm::vec2(1.0f) : anchorMax;
    // The pivot picks the point between the anchors. In a parent 200 wide whose rectangle starts
    // at -100, anchors 0 and 1 with pivot 0.25 give -50.
    return parent.position + parent.size * (low + (high - low) * pivot);
}

glm::vec2 RectTransform::LocalPosition() const {
    return glm::vec2(GetTransform().LocalPosition());
}

void RectTransform::SetLocalPosition(glm::vec2 position) const {
    Transform& transform = GetTransform();
    // Keeps z, which the layout does not manage.
    transform.SetLocalPosition(glm::vec3(position, transform.LocalPosition().z));
}

// The visiting order does not matter, because a reference point depends on the parent's size and
// pivot and never on its position.
void RectTransform::LayOutSubtree() const {
    GetObject().VisitHierarchy(true, [](SceneObject& object) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            rect->LayOut();
        }
        return true;
    });
}

}  // namespace engine
