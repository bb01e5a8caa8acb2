// The poses of the club's figures: for each dance (and the crowd's moves) a pure
// function from the phase of its two-beat cycle to joint angles.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/EnumNames.h"
#include "game/dance/Dances.h"

namespace Game {

/// One arm or leg. Angles in radians, seen from the front: `swing` turns the upper part
/// outward from hanging straight down (pi/2 is level with the shoulder, pi straight up);
/// `bend` turns the lower part further the same way at the elbow or knee (negative folds
/// it back toward the middle).
struct LimbPose {
    float swing = 0;
    float bend = 0;

    bool operator==(const LimbPose&) const = default;
};

/// "Left" and "right" are the sides of the figure's local -X and +X.
struct FigurePose {
    LimbPose leftArm;
    LimbPose rightArm;
    LimbPose leftLeg;
    LimbPose rightLeg;
    /// The torso's tilt from upright, radians, positive toward +X.
    float lean = 0;
    /// The head's tilt on the torso, radians, positive toward +X.
    float headTilt = 0;
    /// The hips' sideways offset, in figure heights, positive toward +X.
    float hipShift = 0;
    /// How far the lowest foot is above the floor, in figure heights.
    float lift = 0;
    /// The figure's width factor as it turns: 1 facing forward, 0 side-on, -1 turned round.
    float facing = 1;

    bool operator==(const FigurePose&) const = default;
};

/// What a spectator does while it watches.
enum class CrowdMove : std::uint8_t {
    Cheer,
    Nod,
};

constexpr std::string_view EnumNameOf(CrowdMove value) {
    switch (value) {
        case CrowdMove::Cheer:
            return "Cheer";
        case CrowdMove::Nod:
            return "Nod";
    }
    return {};
}

/// The largest difference of any angle, offset or factor of two poses.
float PoseDifference(const FigurePose& a, const FigurePose& b);

/// The pose of `dance` at `phase`, the fractional part of its normalized time: the cycle is
/// two beats, with the accents at 0.25 and 0.75, where the dancers' scale pops. Whole numbers
/// of cycles give the same pose, so any phase may be passed.
FigurePose DancePose(Dances dance, float phase);
FigurePose CrowdPose(CrowdMove move, float phase);

}  // namespace Game
