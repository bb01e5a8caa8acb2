// ColorPalette: a data asset listing the colour pairs a background cycles through.
#pragma once

#include <vector>

#include "engine/data/Asset.h"
#include "framework/utility/ColorBP.h"

class ColorPalette : public engine::Asset {
  public:
    std::vector<ColorBP> colors;

    void Describe(engine::Fields& fields) override;
};
