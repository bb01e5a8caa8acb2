// The two-way comparison that orders VXBehaviours by ascending priority.
#pragma once

#include "framework/core/VXBehaviour.h"

namespace VX {

class VXComparetor {
  public:
    /// 1 when x's priority is greater, -1 when smaller, 0 when equal.
    int Compare(const VXBehaviour& x, const VXBehaviour& y) const {
        if (x.priorityLevel > y.priorityLevel) {
            return 1;
        }
        return x.priorityLevel < y.priorityLevel ? -1 : 0;
    }
};

}  // namespace VX
