// Generation-checked identity for objects that may be destroyed while others
// still name them: each tracked object owns a slot whose generation changes
// when the object is invalidated, so stale handles read as empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Handle {
    std::uint32_t index = 0;
    /// Zero never names a live object.
    std::uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

class Tracked;

namespace detail {

struct TrackedSlot {
    Tracked* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

/// Visible here so that resolving a handle, done on every Ref read and bus call, inlines.
struct TrackedSlotTable {
    // Slot 0 is never handed out, so a default Handle never resolves.
    std::vector<TrackedSlot> slots{TrackedSlot{}};
    std::uint32_t freeHead = 0;
};

inline TrackedSlotTable trackedSlots;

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
    static Tracked* Resolve(Handle handle) {
        const std::vector<detail::TrackedSlot>& slots = detail::trackedSlots.slots;
        if (handle.index >= slots.size()) {
            return nullptr;
        }
        const detail::TrackedSlot& slot = slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

  protected:
    friend class Lifecycle;
    /// Makes every handle to this object read as empty from now on.
    void Invalidate();

  private:
    Handle handle;
};

}  // namespace engine
