// A material: named colour properties ("_TopColor", "_BottomColor") that the renderer
// reads and code may change while the game runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/data/Asset.h"

namespace engine {

class Material : public Asset {
  public:
    bool HasColor(std::string_view name) const;
    /// Red, green, blue, alpha, 0 ... 1; all zero for a property the material does not have.
    glm::vec4 GetColor(std::string_view name) const;
    /// Adds the property when the material does not have it yet.
    void SetColor(std::string_view name, const glm::vec4& color);

    /// Data files write {"colors": [{"name": "_TopColor", "color": [r, g, b, a]}, ...]}; a
    /// name given twice or an empty name is a data error.
    void Describe(Fields& fields) override;

  private:
    struct NamedColor {
        std::string name;
        glm::vec4 color{0.0f};

        void Describe(Fields& fields);
    };

    /// A handful per material: a list searched in order beats a map, and a frame that sets
    /// an existing colour allocates nothing.
    std::vector<NamedColor> colors;
};

}  // namespace engine
