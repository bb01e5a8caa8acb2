// A plain alternative to the level catalogue: replaces every scene with the one
// the stored counter "Level" picks from a list of names.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace VX::Utility {

class SceneLoader : public engine::Component {
  public:
    std::vector<std::string> sceneNames;

    void OnStart() override;
    void Describe(engine::Fields& fields) override;
};

}  // namespace VX::Utility
