// A utility holder the hub has a slot for; nothing fills it.
#pragma once

namespace VX {

class UtilityManager {
  public:
    void Initialize() {}
};

}  // namespace VX
