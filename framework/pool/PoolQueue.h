// The idle copies of one pool, oldest first: a ring over a buffer that only
// grows, so taking and returning allocate nothing once the pool has its copies.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace VX::Managers::Pool {

class PoolElement;

class PoolQueue {
  public:
    /// Makes room for `capacity` copies, so that many never need a larger buffer.
    void Reserve(std::size_t capacity);
    /// Puts the copy at the back.
    void Push(PoolElement& element);
    /// Takes the copy at the front, passing over copies destroyed while they waited; null when
    /// no copy is left.
    PoolElement* Pop();
    /// The copies waiting that still exist.
    std::size_t LiveCount() const;

  private:
    void Grow(std::size_t capacity);
    /// An index below twice the capacity, brought into the ring without a division.
    std::size_t Wrap(std::size_t index) const {
        return index < slots.size() ? index : index - slots.size();
    }

    std::vector<engine::Ref<PoolElement>> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

}  // namespace VX::Managers::Pool
