// The keys the game answers to: presses queued by the window or a script, seen by
// the frame's updates as "went down this frame".
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/base/EnumNames.h"

namespace engine {

enum class Key { Escape, F3 };

constexpr std::string_view EnumNameOf(Key value) {
    switch (value) {
        case Key::Escape:
            return "Escape";
        case Key::F3:
            return "F3";
    }
    return {};
}

class Keyboard {
  public:
    /// Seen from the next frame's input step on.
    void Press(Key key) { queued[Index(key)] = true; }
    /// Set by this frame's input step; a key pressed several times in one frame counts once.
    bool WentDown(Key key) const { return down[Index(key)]; }

    /// The frame's input step: the queued presses become this frame's.
    void BeginFrame() {
        down = queued;
        queued = {};
    }

  private:
    static constexpr std::size_t keyCount = EnumCount<Key>();
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, keyCount> queued{};
    std::array<bool, keyCount> down{};
};

}  // namespace engine
