// Generation-checked identity for objects that may be destroyed while others
// still name them: each tracked object owns a slot whose generation changes
// when the object is invalidated, so stale handles read as empty.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/SlotTable.h"

namespace engine {

/// Names a tracked object; a default Handle names none.
using Handle = SlotId;

class Tracked;

namespace detail {

/// Visible here so that resolving a handle, done on every Ref read and bus call, inlines.
inline SlotTable<Tracked*> trackedSlots;
inline std::uint64_t trackedInvalidations = 0;

}  // namespace detail

class Tracked {
  public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Handle GetHandle() const { return handle; }
    /// False once the object has been invalidated (destroyed), even before it is freed.
    bool IsAlive() const;
    /// Names the object in log lines of the parts that hold its handle; empty by default.
    virtual std::string Description() const { return {}; }

    /// The live object a handle names, or null when it is gone.
    static Tracked* Resolve(Handle handle) { return detail::trackedSlots.Find(handle, nullptr); }
    /// How many objects have been invalidated so far. While it stays the same, every handle
    /// that resolved still resolves: a cache of answers about handles checks this one number
    /// instead of each handle.
    static std::uint64_t Invalidations() { return detail::trackedInvalidations; }

  protected:
    friend class Lifecycle;
    /// Makes every handle to this object read as empty from now on.
    void Invalidate();

  private:
    Handle handle;
};

}  // namespace engine
