// Layer tests on a 32-bit mask, the layer taken modulo 32.
#include "framework/utility/LayerMaskExtension.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using VX::Extensions::LayerMaskExtension;

// Each row of the table gives a mask, a layer and whether the mask holds that layer, and one loop
// checks them all.
struct LayerCase {
    std::uint32_t mask;
    int layer;
    bool contains;
};

TEST(LayerMaskExtensionTest, TestsTheLayersBitModulo32) {
    // Layer 33 wraps to bit 1, so it is in 0b10 but not in 0b01. Layer -1 wraps to bit 31, so a
    // plain signed remainder, which gives -1, would not do.
    const LayerCase cases[] = {
        {0b10u, 1, true},        {0b10u, 33, true},        {0b01u, 33, false},
        {0b01u, 0, true},        {0b01u, 32, true},        {0x80000000u, 31, true},
        {0x80000000u, -1, true}, {0x7FFFFFFFu, 31, false}, {0xFFFFFFFFu, 17, true},
        {0u, 5, false},
    };
    for (const LayerCase& test : cases) {
        EXPECT_EQ(LayerMaskExtension::Contains(test.mask, test.layer), test.contains)
            << "mask " << std::hex << test.mask << std::dec << ", layer " << test.layer;
    }
}

}  // namespace
