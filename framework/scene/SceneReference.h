// A scene named by its path in the data folder ("scenes/Levels/Club.json"), as
// the level catalogue stores it.
#pragma once

#include <string>

namespace engine {
class Fields;
}

namespace VX::Utility {

class SceneReference {
  public:
    const std::string& ScenePath() const { return scenePath; }
    void ScenePath(std::string path) { scenePath = std::move(path); }
    operator const std::string&() const { return scenePath; }

    void Describe(engine::Fields& fields);

  private:
    std::string scenePath;
};

}  // namespace VX::Utility
