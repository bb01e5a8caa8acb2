// The slot table behind Tracked handles: a slot is reused after its object is
// freed, with a new generation, so old handles never reach the new object.
#include "engine/base/Tracked.h"

namespace engine {

Tracked::Tracked() : handle(detail::trackedSlots.Acquire(this)) {}

Tracked::~Tracked() {
    Invalidate();
    detail::trackedSlots.Free(handle.index);
}

bool Tracked::IsAlive() const {
    return Resolve(handle) == this;
}

void Tracked::Invalidate() {
    if (detail::trackedSlots.IdOf(handle.index) == handle) {
        detail::trackedSlots.Invalidate(handle.index);
        ++detail::trackedInvalidations;
    }
}

}  // namespace engine
