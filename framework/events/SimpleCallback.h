// The bus's callback: a member function bound to its target object (or a free
// function). Equal when target and function are the same, however often made.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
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

/// A handler's record parameter: the record by reference, which must be there, or by pointer,
/// which is null when the raise has no record of that kind.
template <class Param>
concept RecordParam =
    (std::is_lvalue_reference_v<Param> || std::is_pointer_v<Param>)&&std::derived_from<
        std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<Param>>>, EventArgs>;

/// What a handler other than the plain `(EventArgs*)` one takes: one record parameter, or nothing.
template <class... Params>
concept RecordParams = sizeof...(Params) == 0 ||
                       (sizeof...(Params) == 1 && (RecordParam<Params> && ...));

/// The argument a handler's parameter gets from the raise's record.
template <class Param>
inline Param RecordArgument(EventArgs* args) {
    if constexpr (std::is_pointer_v<Param>) {
        return ArgsIf<std::remove_pointer_t<Param>>(args);
    } else {
        return ArgsAs<std::remove_reference_t<Param>>(args);
    }
}

// A pointer to member function of a class the compiler knows nothing of takes the most general
// form, so any other converts to it and back without loss, whatever the compiler's layout. The
// variadic signature is the one compilers accept as standing for any other without a warning.
class AnyClass;
using AnyMethod = void (AnyClass::*)(...);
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

    /// Binds a handler that takes its record as a reference or a pointer to the record's kind, or
    /// takes nothing, to `target` as above. A reference throws NullReferenceError, when called,
    /// for a raise without a record of that kind, as ArgsAs does; a pointer is null then.
    /// EventManager::Listen also checks the record against the event at compile time.
    template <class T, class Owner, class... Params>
    requires std::derived_from<T, Owner> && detail::RecordParams<Params...> SimpleCallback(
        T* target, void (Owner::*handler)(Params...))
        : SimpleCallback(target, handler, &CallHandler<T, Owner, Params...>) {}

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
        // function already pin down. The target goes first as it differs most often.
        return left.identity == right.identity && left.tracked == right.tracked &&
               left.sameCode == right.sameCode && left.sameCode(left.code, right.code);
    }

  private:
    /// The function. A pointer to member function is kept converted to one of an unknown class,
    /// and converted back before each use: that round trip keeps its value on every compiler.
    union Code {
        detail::AnyMethod method;
        Function function;
    };
    // The code goes by value, so a call never reads the callback again once the listener runs:
    // the listener may change the list the callback lives in.
    using Thunk = void (*)(void* self, Code code, EventArgs* args);
    /// Whether two codes hold the same function, both of the type this one was made for.
    using SameCode = bool (*)(Code left, Code right);

    template <class F>
    void StoreCode(F function) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            code.method = reinterpret_cast<detail::AnyMethod>(function);
        } else {
            code.function = function;
        }
        sameCode = &SameAs<F>;
    }
    template <class F>
    static F LoadCode(Code code) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            return reinterpret_cast<F>(code.method);
        } else {
            return code.function;
        }
    }
    template <class F>
    static bool SameAs(Code left, Code right) {
        return LoadCode<F>(left) == LoadCode<F>(right);
    }

    template <class T, class Owner, class... Params>
    SimpleCallback(T* target, void (Owner::*method)(Params...), Thunk thunk) : thunk(thunk) {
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
    template <class T, class Owner, class... Params>
    static void CallHandler(void* self, Code code, [[maybe_unused]] EventArgs* args) {
        (Target<T, Owner>(self)->*LoadCode<void (Owner::*)(Params...)>(code))(
            detail::RecordArgument<Params>(args)...);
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
    SameCode sameCode = nullptr;
    Code code{};
    // The target's address, or its handle's index and generation when `tracked`; zero for free
    // functions.
    std::uint64_t identity = 0;
    bool tracked = false;
};

}  // namespace VX::Managers::Events
