// The one UTF-8 decoder against the three it replaced (the font's, the store's and text
// fitting's, kept here as they were), over every string of up to three bytes and the
// four-byte ranges, and against the encoding of every code point.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/prefs/Utf8Text.h"

namespace {

// The font's decoder as it was.
namespace font {

constexpr char32_t kReplacement = 0xFFFD;

int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = SequenceLength(lead);
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        bool formed = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
        for (int i = 1; formed && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            formed = (next & 0xC0) == 0x80;
            point = point << 6 | (next & 0x3F);
        }
        const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        formed =
            formed && point >= least && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
        points.push_back(formed ? point : kReplacement);
        at += formed ? static_cast<std::size_t>(length) : 1;
    }
    return points;
}

}  // namespace font

// The store's decoder as it was.
namespace store {

std::size_t CharacterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

constexpr char kDigits[] = "0123456789abcdef";

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        if (length == 0) {
            const auto stray = static_cast<unsigned char>(text[0]);
            shown += "\\x";
            shown += kDigits[stray >> 4];
            shown += kDigits[stray & 0xF];
            text.remove_prefix(1);
        } else {
            shown.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return shown;
}

}  // namespace store

// Text fitting's cut as it was: it backed up over every continuation byte.
namespace fit {

std::size_t CharacterBoundary(std::string_view text, std::size_t length) {
    while (length > 0 && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

}  // namespace fit

/// Whether a unit of `text` starts at `at`, or `at` is its end.
bool IsUnitStart(std::string_view text, std::size_t at) {
    std::size_t start = 0;
    while (start < at) {
        start += engine::FirstUtf8Unit(text.substr(start)).length;
    }
    return start == at;
}

/// Counts the strings compared, so that a sweep that compares nothing fails. The checks
/// are plain comparisons, reported only when they fail: the sweeps compare millions.
struct Comparison {
    std::uint64_t strings = 0;
    std::uint64_t wellFormed = 0;
    std::uint64_t cutsMoved = 0;

    /// `text` is not empty, as the store's decoder needed. False, with a failure naming the
    /// text, at the first difference.
    bool Check(std::string_view text) {
        ++strings;
        const auto differs = [&](const char* what) {
            ADD_FAILURE() << what << " differs for \"" << store::ShownText(text) << "\"";
            return false;
        };
        if (engine::DecodeUtf8(text) != font::DecodeUtf8(text)) {
            return differs("the font's code points");
        }
        const engine::Utf8Unit unit = engine::FirstUtf8Unit(text);
        if ((unit.formed ? unit.length : 0) != store::CharacterLength(text)) {
            return differs("the store's character length");
        }
        const bool formed = store::IsUtf8(text);
        if (engine::IsUtf8(text) != formed) {
            return differs("the store's check");
        }
        if (engine::ShownText(text) != store::ShownText(text)) {
            return differs("the store's shown text");
        }
        wellFormed += formed ? 1 : 0;
        for (std::size_t length = 0; length <= text.size(); ++length) {
            const std::size_t cut = engine::Utf8Boundary(text, length);
            const std::size_t old = fit::CharacterBoundary(text, length);
            if (formed && cut != old) {
                return differs("text fitting's cut");
            }
            // In broken text a stray continuation byte is a unit of its own, drawn as one
            // U+FFFD: the cut may now fall after it, never inside a character, never before
            // where it fell.
            if (!formed && (cut < old || cut > length || !IsUnitStart(text, cut))) {
                return differs("text fitting's cut in broken text");
            }
            cutsMoved += cut != old ? 1 : 0;
        }
        return true;
    }
};

std::string Bytes(std::initializer_list<unsigned> values) {
    std::string text;
    for (const unsigned value : values) {
        text += static_cast<char>(value);
    }
    return text;
}

/// How many strings of one to three bytes that start with `lead` are well formed, from the
/// table of well-formed byte sequences in the Unicode standard.
std::uint64_t WellFormedStartingWith(unsigned lead) {
    // After an ASCII byte come 128 ASCII bytes or 1920 two-byte characters, or both in turn.
    constexpr std::uint64_t kTwoByteCharacters = 30 * 64;
    if (lead < 0x80) {
        return 1 + 128 + (128 * 128 + kTwoByteCharacters);
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 64 + 64 * 128;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return (lead == 0xE0 || lead == 0xED ? 32 : 64) * 64;
    }
    return 0;
}

/// The strings of up to three bytes whose first byte is in [first, first + 32): eight
/// blocks, so that the sweep runs beside the other tests.
class Utf8SweepTest : public testing::TestWithParam<unsigned> {};

TEST_P(Utf8SweepTest, EveryStringOfUpToThreeBytesDecodesAsBefore) {
    const unsigned first = GetParam();
    Comparison comparison;
    for (unsigned a = first; a < first + 32; ++a) {
        ASSERT_TRUE(comparison.Check(Bytes({a})));
        for (unsigned b = 0; b < 256; ++b) {
            ASSERT_TRUE(comparison.Check(Bytes({a, b})));
            for (unsigned c = 0; c < 256; ++c) {
                ASSERT_TRUE(comparison.Check(Bytes({a, b, c})));
            }
        }
    }
    EXPECT_EQ(comparison.strings, 32u * (1u + 256u + 256u * 256u));
    std::uint64_t wellFormed = 0;
    for (unsigned a = first; a < first + 32; ++a) {
        wellFormed += WellFormedStartingWith(a);
    }
    EXPECT_EQ(comparison.wellFormed, wellFormed);
    EXPECT_GT(comparison.cutsMoved, 0u);
}

INSTANTIATE_TEST_SUITE_P(LeadBytes, Utf8SweepTest,
                         testing::Values(0x00u, 0x20u, 0x40u, 0x60u, 0x80u, 0xA0u, 0xC0u, 0xE0u));

TEST(Utf8Test, TheFourByteRangesDecodeAsBefore) {
    Comparison comparison;
    // Every lead past the three-byte ones and every second byte, with the edges of each
    // continuation range after them.
    const unsigned edges[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (unsigned lead = 0xF0; lead < 0x100; ++lead) {
        for (unsigned second = 0; second < 256; ++second) {
            for (const unsigned third : edges) {
                for (const unsigned fourth : edges) {
                    ASSERT_TRUE(comparison.Check(Bytes({lead, second, third, fourth})));
                }
            }
        }
    }
    EXPECT_EQ(comparison.strings, 16u * 256u * 100u);
    EXPECT_GT(comparison.wellFormed, 0u);
}

TEST(Utf8Test, EveryCodePointDecodesFromItsEncoding) {
    std::uint64_t decoded = 0;
    for (char32_t point = 0; point <= 0x10FFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) {
            continue;
        }
        std::string text;
        if (point < 0x80) {
            text = Bytes({static_cast<unsigned>(point)});
        } else if (point < 0x800) {
            text = Bytes({0xC0 | (point >> 6), 0x80 | (point & 0x3F)});
        } else if (point < 0x10000) {
            text =
                Bytes({0xE0 | (point >> 12), 0x80 | ((point >> 6) & 0x3F), 0x80 | (point & 0x3F)});
        } else {
            text = Bytes({0xF0 | (point >> 18), 0x80 | ((point >> 12) & 0x3F),
                          0x80 | ((point >> 6) & 0x3F), 0x80 | (point & 0x3F)});
        }
        const engine::Utf8Unit unit = engine::FirstUtf8Unit(text);
        ASSERT_TRUE(unit.formed) << std::hex << static_cast<std::uint32_t>(point);
        ASSERT_EQ(unit.point, point);
        ASSERT_EQ(unit.length, text.size());
        if (point >= 0x10000) {
            ASSERT_EQ(engine::DecodeUtf8(text), font::DecodeUtf8(text));
            ASSERT_EQ(store::CharacterLength(text), 4u);
        }
        ++decoded;
    }
    EXPECT_EQ(decoded, 0x110000u - 0x800u);
}

TEST(Utf8Test, AStrayByteIsOneUnitAndTheCutFallsBetweenUnits) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> points;
        std::size_t cutAtTwo;
    };
    const std::vector<Case> cases = {
        {"a cut three-byte character", Bytes({0xE2, 0x80, 0x41}), {0xFFFD, 0xFFFD, 0x41}, 2},
        {"an overlong slash", Bytes({0xC0, 0xAF}), {0xFFFD, 0xFFFD}, 2},
        {"a surrogate", Bytes({0xED, 0xA0, 0x80}), {0xFFFD, 0xFFFD, 0xFFFD}, 2},
        {"past U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, 2},
        {"an ellipsis after a letter", "a\xE2\x80\xA6", {0x61, 0x2026}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::DecodeUtf8(c.text), c.points);
        EXPECT_EQ(engine::Utf8Boundary(c.text, 2), c.cutAtTwo);
    }
}

}  // namespace
