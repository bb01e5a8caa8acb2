// What the player's mouse, fingers and keys mean to the game, the same on every
// platform: the left mouse button and the first finger down are the pointer, and
// Escape and F3 are the keys. The platforms turn their events' positions into UI pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Keyboard;
class PointerInput;

enum class TouchPhase { Down, Move, Up };

class InputMapping {
  public:
    /// The left mouse button went down, moved or came up at `at` (UI pixels from the screen's
    /// lower-left corner); a move counts only while the button is held. True when the pointer
    /// took it.
    bool Mouse(PointerInput& pointer, TouchPhase phase, glm::vec2 at);
    /// Finger `id` went down, moved or lifted (a cancelled touch lifts) at `at`. The first
    /// finger down is the pointer until it lifts; the others are ignored. True when the
    /// pointer took it.
    bool Finger(PointerInput& pointer, TouchPhase phase, std::int64_t id, glm::vec2 at);
    /// The key the platform names `name` ("Escape", "F3") went down; a held key's repeats are
    /// not passed here. True for a key the game answers to.
    static bool KeyDown(Keyboard& keyboard, std::string_view name);

  private:
    bool mouseHeld = false;
    std::optional<std::int64_t> finger;
};

}  // namespace engine
