// EngineBound<Owner, T>: names a value that each engine keeps for itself in its store of
// singletons. It holds nothing, so it can stand as a constant static member where a shared
// value would otherwise be; every engine starts with a fresh T.
#pragma once

#include "engine/runtime/Engine.h"

namespace VX::Utility {

/// `Owner` tells apart two values of the same type kept for different owners.
template <class Owner, class T>
class EngineBound {
  public:
    /// The value of `engine`: a fresh T the first time it asks.
    T& Get(engine::Engine& engine) const { return engine.Locals().Get<Slot>().value; }

  private:
    struct Slot {
        T value{};
    };
};

}  // namespace VX::Utility
