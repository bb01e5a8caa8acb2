// The state dump: the game's state as one JSON object, built from named members so that
// each part of the game adds its own (see README, "State dump").
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace danceclub {

class StateDump {
  public:
    using MemberWriter = std::function<nlohmann::json(engine::Engine&)>;

    /// Adds a top-level member; a name may be used once.
    void Add(std::string name, MemberWriter writer);

    nlohmann::json Build(engine::Engine& engine) const;

    /// Writes `dump` to `path` whole or not at all; throws RunError naming the file.
    static void Write(const nlohmann::json& dump, const std::filesystem::path& path);

  private:
    std::vector<std::pair<std::string, MemberWriter>> members;
};

/// The members every run has: time, scenes, prefs, log and those of the level cycle.
StateDump StandardStateDump();

}  // namespace danceclub
