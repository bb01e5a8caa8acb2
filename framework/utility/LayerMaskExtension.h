// LayerMaskExtension: whether a 32-bit layer mask holds a layer.
#pragma once

#include <cstdint>

namespace VX::Extensions {

class LayerMaskExtension {
  public:
    /// Whether bit `layer` of `mask` is set; the layer is taken modulo 32, so 33 tests bit 1
    /// and -1 bit 31.
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return ((mask >> (static_cast<std::uint32_t>(layer) & 31u)) & 1u) != 0;
    }
};

}  // namespace VX::Extensions
