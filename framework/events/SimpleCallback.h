// The bus's callback: a member function bound to its target object (or a free
// function). Equal when target and function are the same, however often made.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/base/Tracked.h"
#include "framework/events/EventArgs.h"

namespace VX::Managers::Events {

namespace detail {
template <class Method>
struct MethodOf;
template <class Owner_>
struct MethodOf<void (Owner_::*)(EventArgs*)> {
    using Owner = Owner_;
};
}  // namespace detail

class SimpleCallback {
    template <class Method>
    using MethodOf = detail::MethodOf<Method>;

  public:
    using Function = void (*)(EventArgs*);

    /// Binds `method` (of T or of a base of T) to `target`. A target that is a scene object or
    /// component is held by a weak handle, so the callback reads as gone once the target is
    /// destroyed; any other target is held by pointer and must outlive the callback. Throws
    /// NullReferenceError for a null target or method.
    template <class T, class Owner>
    requires std::derived_from<T, Owner> SimpleCallback(T* target,
                                                        void (Owner::*method)(EventArgs*))
        : SimpleCallback(target, method, &CallMethod<T, Owner>) {}

    /// The same callback as the constructor makes, with the method fixed at compile time so
    /// raises call it directly: the form for events raised every frame.
    template <auto method, class T>
    requires std::derived_from<T, typename MethodOf<decltype(method)>::Owner>
    static SimpleCallback Bind(T* target) {
        using Owner = typename MethodOf<decltype(method)>::Owner;
        return SimpleCallback(target, method, &CallBound<T, Owner, method>);
    }

    /// Calls a free or static function. Throws NullReferenceError for a null function.
    explicit SimpleCallback(Function function);

    /// Calls the function with `args` and returns true, or returns false without calling when
    /// the target is gone.
    bool Invoke(EventArgs* args) const {
        void* self;
        if (tracked) {
            self = engine::Tracked::Resolve(Handle());
            if (self == nullptr) {
                return false;
            }
        } else {
            self = reinterpret_cast<void*>(static_cast<std::uintptr_t>(identity));
        }
        thunk(self, code, args);
        return true;
    }

    /// True once a target held by weak handle is destroyed; never true for other callbacks.
    bool IsGone() const { return tracked && engine::Tracked::Resolve(Handle()) == nullptr; }

    friend bool operator==(const SimpleCallback& left, const SimpleCallback& right) {
        // The thunk is left out: it only restates the target's type, which the target and the
        // function bytes already pin down. The target goes first as it differs most often.
        return left.identity == right.identity && left.tracked == right.tracked &&
               left.code == right.code;
    }

  private:
    // Large enough for a pointer to member function under the Itanium C++ ABI.
    using Code = std::array<std::uint64_t, 2>;
    // The code goes by value, so a call never reads the callback again once the listener runs:
    // the listener may change the list the callback lives in.
    using Thunk = void (*)(void* self, Code code, EventArgs* args);

    template <class F>
    void StoreCode(F function) {
        static_assert(sizeof(F) <= sizeof(Code) && std::is_trivially_copyable_v<F>);
        std::memcpy(code.data(), &function, sizeof(F));
    }
    template <class F>
    static F LoadCode(const Code& code) {
        F function;
        std::memcpy(&function, code.data(), sizeof(F));
        return function;
    }

    template <class T, class Owner>
    SimpleCallback(T* target, void (Owner::*method)(EventArgs*), Thunk thunk) : thunk(thunk) {
        if (target == nullptr || method == nullptr) {
            throw NullReferenceError("callback bound to a null target or method");
        }
        if constexpr (std::derived_from<T, engine::Tracked>) {
            tracked = true;
            const engine::Handle handle = static_cast<const engine::Tracked*>(target)->GetHandle();
            identity = std::uint64_t{handle.index} << 32U | handle.generation;
        } else {
            // As the owner, so the same object bound through any of its types compares equal.
            identity = reinterpret_cast<std::uintptr_t>(static_cast<Owner*>(target));
        }
        StoreCode(method);
    }

    template <class T, class Owner>
    static Owner* Target(void* self) {
        if constexpr (std::derived_from<T, engine::Tracked>) {
            // Tracked targets arrive as the resolved base pointer.
            return static_cast<T*>(static_cast<engine::Tracked*>(self));
        } else {
            return static_cast<Owner*>(self);
        }
    }
    template <class T, class Owner>
    static void CallMethod(void* self, Code code, EventArgs* args) {
        (Target<T, Owner>(self)->*LoadCode<void (Owner::*)(EventArgs*)>(code))(args);
    }
    template <class T, class Owner, auto method>
    static void CallBound(void* self, Code /*code*/, EventArgs* args) {
        (Target<T, Owner>(self)->*method)(args);
    }
    static void CallFunction(void* self, Code code, EventArgs* args);

    engine::Handle Handle() const {
        return engine::Handle{static_cast<std::uint32_t>(identity >> 32U),
                              static_cast<std::uint32_t>(identity)};
    }

    Thunk thunk;
    // Unused bytes stay zero, so equal functions have equal bytes.
    Code code{};
    // The target's address, or its handle's index and generation when `tracked`; zero for free
    // functions.
    std::uint64_t identity = 0;
    bool tracked = false;
};

}  // namespace VX::Managers::Events
