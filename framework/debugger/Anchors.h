// Anchors: the nine points of a rectangle a debug widget can be anchored at.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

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

template <>
struct engine::EnumNames<Anchors> {
    static constexpr std::array<std::pair<std::string_view, Anchors>, 9> entries{{
        {"TopLeft", Anchors::TopLeft},
        {"TopMid", Anchors::TopMid},
        {"TopRight", Anchors::TopRight},
        {"MidLeft", Anchors::MidLeft},
        {"Middle", Anchors::Middle},
        {"MidRight", Anchors::MidRight},
        {"BottomLeft", Anchors::BottomLeft},
        {"BottomMid", Anchors::BottomMid},
        {"BottomRight", Anchors::BottomRight},
    }};
};
