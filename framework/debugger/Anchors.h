// Anchors: the nine points of a rectangle a debug widget can be anchored at.
#pragma once

#include <string_view>

#include "engine/base/EnumNames.h"

// Numbers the nine points row by row from the top left, so value / 3 is the row and value % 3 the
// column: MidRight is 5, giving row 1 and column 2. EnumNameOf turns a point into its text and
// must gain a case with each new enumerator.
enum class Anchors {
    TopLeft = 0,
    TopMid = 1,
    TopRight = 2,
    MidLeft = 3,
    Middle = 4,
    MidRight = 5,
    BottomLeft = 6,
    BottomMid = 7,
    BottomRight = 8
};

constexpr std::string_view EnumNameOf(Anchors value) {
    switch (value) {
        case Anchors::TopLeft:
            return "TopLeft";
        case Anchors::TopMid:
            return "TopMid";
        case Anchors::TopRight:
            return "TopRight";
        case Anchors::MidLeft:
            return "MidLeft";
        case Anchors::Middle:
            return "Middle";
        case Anchors::MidRight:
            return "MidRight";
        case Anchors::BottomLeft:
            return "BottomLeft";
        case Anchors::BottomMid:
            return "BottomMid";
        case Anchors::BottomRight:
            return "BottomRight";
    }
    // A value cast from outside 0 to 8 matches no case and gets an empty name.
    return {};
}
