// EngineBound<T>: a static value that belongs to the engine that asks for it. Statics outlive
// engines, so what one engine left behind (a tween handle, a list of ids) is dropped
// instead of being followed into an engine that no longer exists.
#pragma once

#include <cstdint>

#include "engine/runtime/Engine.h"

namespace VX::Utility {

template <class T>
class EngineBound {
  public:
    /// The value for `engine`: a fresh T the first time a new engine asks.
    T& Get(const engine::Engine& engine) {
        const std::uint64_t current = engine.Serial();
        if (current != owner) {
            value = T{};
            owner = current;
        }
        return value;
    }

  private:
    T value{};
    /// The serial of the engine `value` belongs to; 0 names none.
    std::uint64_t owner = 0;
};

}  // namespace VX::Utility
