// EngineBound<T>: a static value that belongs to the engine in use. Statics outlive
// engines, so what one engine left behind (a tween handle, a list of ids) is dropped
// instead of being followed into an engine that no longer exists.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace VX::Utility {

template <class T>
class EngineBound {
  public:
    /// The value for the current engine: a fresh T the first time a new engine asks. Throws
    /// std::logic_error when there is no engine.
    T& Get() {
        const std::uint64_t current = engine::Engine::Get().Serial();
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
