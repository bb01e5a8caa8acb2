// The operations a component offers to data files by name, so a button's click
// or a trigger written in data can call them (see engine/data/ActionList.h).
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace engine {

/// Asked for one name: a component lists its operations with Add, and the one with that
/// name is kept.
class Actions {
  public:
    explicit Actions(std::string_view wanted) : wanted(wanted) {}

    template <class Function>
    void Add(std::string_view name, Function&& function) {
        if (!found && name == wanted) {
            found = std::forward<Function>(function);
        }
    }

    /// Empty when no listed operation has the wanted name.
    const std::function<void()>& Found() const { return found; }

  private:
    std::string_view wanted;
    std::function<void()> found;
};

}  // namespace engine
