// Ref<T>: a weak handle to a scene object or component. It reads as empty once
// its target is destroyed; hold one instead of a raw pointer to anything that
// may go away.
#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>

#include "engine/base/Tracked.h"
#include "engine/core/NullReferenceError.h"

namespace engine {

namespace detail {
/// Throws NullReferenceError naming `type` and whether the Ref was never set or its
/// target is gone. Out of line, so following a Ref stays a small inline check.
[[noreturn]] void ThrowEmptyRef(const std::type_info& type, bool neverSet);
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Tracked*>(target)->GetHandle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when it was never set or is gone.
    T* Get() const {
        Tracked* target = Tracked::Resolve(handle);
        return target ? static_cast<T*>(target) : nullptr;
    }
    /// The target; throws NullReferenceError, naming T, when there is none.
    T* operator->() const { return Followed(); }
    T& operator*() const { return *Followed(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Same target identity (both empty compares equal only if both were never set
    /// or named the same object).
    bool operator==(const Ref& other) const { return handle == other.handle; }
    bool operator==(const T* target) const { return Get() == target; }

    Handle GetHandle() const { return handle; }
    void Reset() { handle = Handle{}; }

  private:
    T* Followed() const {
        T* target = Get();
        if (target == nullptr) [[unlikely]] {
            detail::ThrowEmptyRef(typeid(T), handle == Handle{});
        }
        return target;
    }

    Handle handle;
};

}  // namespace engine
