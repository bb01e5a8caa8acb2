// The hooks the engine calls on every live component each frame, and which of them a
// component's class overrides: the frame's passes visit only the components that have
// theirs, so a component without OnUpdate costs the update pass nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

enum class FrameHook : std::uint8_t { Start, Update, AfterUpdate };
inline constexpr std::size_t frameHookCount = 3;

/// One bit per FrameHook.
using FrameHookSet = std::uint8_t;
inline constexpr FrameHookSet allFrameHooks = (1u << frameHookCount) - 1;

constexpr FrameHookSet HookBit(FrameHook hook) {
    return static_cast<FrameHookSet>(1u << static_cast<unsigned>(hook));
}

/// The hook named from a class is Component's own: the class inherits it. One that the class
/// hides from here counts as overridden, which only costs a visit.
template <class Member>
concept ComponentsOwnHook = std::is_same_v<Member, void (Component::*)()>;

/// The frame hooks T overrides, known when T is compiled.
template <class T>
constexpr FrameHookSet FrameHooksOf() {
    FrameHookSet hooks = 0;
    if constexpr (!requires { requires ComponentsOwnHook<decltype(&T::OnStart)>; }) {
        hooks |= HookBit(FrameHook::Start);
    }
    if constexpr (!requires { requires ComponentsOwnHook<decltype(&T::OnUpdate)>; }) {
        hooks |= HookBit(FrameHook::Update);
    }
    if constexpr (!requires { requires ComponentsOwnHook<decltype(&T::OnAfterUpdate)>; }) {
        hooks |= HookBit(FrameHook::AfterUpdate);
    }
    return hooks;
}

}  // namespace engine
