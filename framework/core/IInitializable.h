// A level controller that its level root initializes in hierarchy order.
#pragma once

namespace VX {

class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace VX
