// A stored upgrade that can be reset after a level load or cleared for good.
#pragma once

namespace VX {

class IUpgradable {
  public:
    virtual ~IUpgradable() = default;
    virtual void Reset() = 0;
    virtual void clear() = 0;
};

}  // namespace VX
