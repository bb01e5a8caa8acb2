// Colours from hexadecimal text, and the texts that are not colours.
#include "framework/utility/ColorUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using VX::Utility::ColorUtil;

// Checks the conversion of six hexadecimal digits to a colour, channel by channel with float
// tolerance, and separates its two failures: too few characters, and a pair that is not a number.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "channel " << i;
    }
}

TEST(ColorUtilTest, PairsAreRedGreenBlueOver255WithAlphaOne) {
    // For example, 94 is 9 x 16 + 4 = 148.
    ExpectColor(ColorUtil::HexToColor("9412F2"), {148 / 255.0f, 18 / 255.0f, 242 / 255.0f, 1});
    ExpectColor(ColorUtil::HexToColor("00ff7f"), {0, 1, 127 / 255.0f, 1});
    // Nothing past the sixth character counts, not even an alpha pair.
    ExpectColor(ColorUtil::HexToColor("FF000000"), {1, 0, 0, 1});
    ExpectColor(ColorUtil::HexToColor("000000zz"), {0, 0, 0, 1});
}

TEST(ColorUtilTest, ShortTextIsARangeError) {
    for (const std::string text : {"", "9412F", "12"}) {
        EXPECT_THROW(ColorUtil::HexToColor(text), std::out_of_range) << '"' << text << '"';
    }
}

// A blank or a sign inside a pair is refused, though common number parsers accept both.
TEST(ColorUtilTest, PairThatIsNotHexadecimalIsAFormatError) {
    for (const std::string text : {"GG12F2", "94 2F2", "9412Fx", "#9412F2", "-11111"}) {
        EXPECT_THROW(ColorUtil::HexToColor(text), std::invalid_argument) << '"' << text << '"';
    }
    try {
        ColorUtil::HexToColor("94G2F2");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // The message quotes the failing pair, not the whole text.
        EXPECT_NE(std::string(error.what()).find("\"G2\""), std::string::npos) << error.what();
    }
}

}  // namespace
