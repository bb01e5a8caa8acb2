// The window's title: the game's name in front, and with the money while the window is
// minimised or behind another, so a player sees the club earn from the task bar.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace danceclub {

inline constexpr const char* kWindowTitle = "Dance Club";

class WindowTitle {
  public:
    /// Seconds between two changes of the money in the title.
    static constexpr double refreshSeconds = 1.0;

    /// "Dance Club", or "Dance Club - $1234.5" with the money's text.
    static std::string Text(const std::optional<std::string>& money);

    /// Called after each frame: writes the title for the window's state, the money read at most
    /// once every refreshSeconds of wall time.
    void Update(engine::Engine& engine, engine::Window& window);

  private:
    using WallClock = std::chrono::steady_clock;

    std::optional<WallClock::time_point> moneyShownAt;
};

}  // namespace danceclub
