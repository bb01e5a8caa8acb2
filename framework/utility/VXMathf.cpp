// The range remap.
#include "framework/utility/VXMathf.h"

#include <algorithm>

namespace VX::Utility {

float VXMathf::Remap(float currentValue, float x1, float y1, float x2, float y2) {
    const float t = x1 == y1 ? 0.0f : std::clamp((currentValue - x1) / (y1 - x1), 0.0f, 1.0f);
    return x2 + (y2 - x2) * t;
}

}  // namespace VX::Utility
