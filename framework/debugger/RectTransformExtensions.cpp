// Right and top are measured inwards, so they enter the upper-right offset negated.
#include "framework/debugger/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

void RectTransformExtensions::SetLeft(engine::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.OffsetMin().y});
}

void RectTransformExtensions::SetRight(engine::RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.OffsetMax().y});
}

void RectTransformExtensions::SetTop(engine::RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.OffsetMax().x, -top});
}

void RectTransformExtensions::SetBottom(engine::RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.OffsetMin().x, bottom});
}
