// Every move is built from sines of whole multiples of the cycle and from steps of its
// quarters, so each pose is periodic with the cycle and dancers with one phase are in step.
#include "game/figures/DancePoses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// Arms hanging a little away from the body with soft elbows.
constexpr LimbPose restArm{0.15f, -0.1f};
constexpr LimbPose restLeg{0.06f, 0.0f};

float Wave(float phase, float cycles = 1.0f, float offset = 0.0f) {
    return std::sin(2.0f * pi * (cycles * phase - offset));
}

/// 0 on each beat's start, rising to 1 at its accent (0.25 and 0.75 of the cycle).
float Accent(float phase) {
    const float s = std::sin(2.0f * pi * phase);
    return s * s;
}

FigurePose Standing() {
    FigurePose pose;
    pose.leftArm = restArm;
    pose.rightArm = restArm;
    pose.leftLeg = restLeg;
    pose.rightLeg = restLeg;
    return pose;
}

FigurePose Idle(float phase) {
    FigurePose pose = Standing();
    const float breath = Wave(phase);
    pose.lean = 0.04f * breath;
    pose.headTilt = 0.05f * breath;
    pose.leftArm.swing += 0.04f * breath;
    pose.rightArm.swing += 0.04f * breath;
    return pose;
}

/// A step to one side on the first beat and to the other on the second, clapping on each.
FigurePose StepTouch(float phase) {
    FigurePose pose = Standing();
    const float side = Wave(phase);
    const float clap = Accent(phase);
    pose.hipShift = 0.07f * side;
    pose.leftLeg = {0.08f + 0.25f * std::max(0.0f, -side), -0.1f * std::max(0.0f, -side)};
    pose.rightLeg = {0.08f + 0.25f * std::max(0.0f, side), -0.1f * std::max(0.0f, side)};
    const LimbPose clapping{0.45f + 0.35f * clap, -0.3f - 1.5f * clap};
    pose.leftArm = clapping;
    pose.rightArm = clapping;
    pose.headTilt = 0.08f * side;
    return pose;
}

/// The right arm points up and out on the first beat and down and out on the second; the
/// left hand rests on the hip.
FigurePose DiscoPoint(float phase) {
    FigurePose pose = Standing();
    const float point = Wave(phase);
    pose.rightArm = {1.75f + 0.95f * point, 0.0f};
    pose.leftArm = {0.65f, -1.9f};
    pose.lean = -0.08f * point;
    pose.hipShift = -0.04f * point;
    pose.rightLeg = {0.22f, -0.15f};
    pose.headTilt = 0.12f * point;
    return pose;
}

/// Four stiff positions a cycle, held between the steps.
FigurePose Robot(float phase) {
    FigurePose pose = Standing();
    constexpr float right = pi * 0.5f;
    struct Step {
        LimbPose left;
        LimbPose right;
        float head;
    };
    static constexpr Step steps[] = {
        {{right, right}, {0.1f, 0.0f}, 0.15f},
        {{0.1f, 0.0f}, {right, right}, -0.15f},
        {{right, -right}, {right, -right}, 0.0f},
        {{right, right}, {right, right}, 0.0f},
    };
    const int index = static_cast<int>(std::floor(phase * 4.0f)) % 4;
    const Step& step = steps[index < 0 ? index + 4 : index];
    pose.leftArm = step.left;
    pose.rightArm = step.right;
    pose.headTilt = step.head;
    pose.leftLeg = {0.1f, 0.0f};
    pose.rightLeg = {0.1f, 0.0f};
    return pose;
}

/// Hips and knees twist one way and back on every beat, the torso against them, elbows bent.
FigurePose Twist(float phase) {
    FigurePose pose = Standing();
    const float twist = Wave(phase, 2.0f);
    pose.hipShift = 0.05f * twist;
    pose.lean = -0.12f * twist;
    pose.leftLeg = {0.18f - 0.12f * twist, -0.45f};
    pose.rightLeg = {0.18f + 0.12f * twist, -0.45f};
    pose.leftArm = {0.8f + 0.3f * twist, -1.7f};
    pose.rightArm = {0.8f - 0.3f * twist, -1.7f};
    return pose;
}

/// Quick feet: four kicks a cycle, the arms pumping bent.
FigurePose Shuffle(float phase) {
    FigurePose pose = Standing();
    const float feet = Wave(phase, 4.0f);
    const float left = std::max(0.0f, feet);
    const float right = std::max(0.0f, -feet);
    pose.leftLeg = {0.08f + 0.3f * left, -0.5f * left};
    pose.rightLeg = {0.08f + 0.3f * right, -0.5f * right};
    pose.lift = 0.03f * std::abs(feet);
    const float pump = Wave(phase, 2.0f);
    pose.leftArm = {0.35f + 0.2f * pump, -0.9f};
    pose.rightArm = {0.35f - 0.2f * pump, -0.9f};
    pose.lean = 0.05f * feet;
    return pose;
}

/// The whole body sways from side to side, both arms overhead.
FigurePose Sway(float phase) {
    FigurePose pose = Standing();
    const float sway = Wave(phase);
    pose.lean = 0.25f * sway;
    pose.hipShift = -0.05f * sway;
    pose.headTilt = 0.1f * sway;
    pose.leftArm = {2.65f - 0.25f * sway, 0.25f};
    pose.rightArm = {2.65f + 0.25f * sway, 0.25f};
    pose.leftLeg = {0.12f, 0.0f};
    pose.rightLeg = {0.12f, 0.0f};
    return pose;
}

/// A jump on every beat, knees tucked and arms thrown up at the top.
FigurePose JumpJive(float phase) {
    FigurePose pose = Standing();
    const float air = Accent(phase);
    pose.lift = 0.18f * air;
    pose.leftLeg = {0.15f + 0.25f * air, -0.9f * air};
    pose.rightLeg = {0.15f + 0.25f * air, -0.9f * air};
    pose.leftArm = {0.5f + 2.0f * air, 0.3f};
    pose.rightArm = {0.5f + 2.0f * air, 0.3f};
    return pose;
}

/// One whole turn a cycle with the arms out.
FigurePose Spin(float phase) {
    FigurePose pose = Standing();
    pose.facing = std::cos(2.0f * pi * phase);
    pose.leftArm = {1.4f, 0.3f};
    pose.rightArm = {1.4f, 0.3f};
    pose.leftLeg = {0.1f, 0.0f};
    pose.rightLeg = {0.2f, -0.3f * Accent(phase)};
    return pose;
}

/// A wave from the left hand through the shoulders to the right hand.
FigurePose ArmWave(float phase) {
    FigurePose pose = Standing();
    const auto at = [phase](float along) { return 0.45f * Wave(phase, 1.0f, along); };
    // The swing of each side turns outward, so the right side's angles run the same way up.
    const float leftHand = pi * 0.5f + at(0.0f);
    const float leftShoulder = pi * 0.5f + at(0.15f);
    const float rightShoulder = pi * 0.5f + at(0.3f);
    const float rightHand = pi * 0.5f + at(0.45f);
    pose.leftArm = {leftShoulder, leftHand - leftShoulder};
    pose.rightArm = {rightShoulder, rightHand - rightShoulder};
    pose.headTilt = 0.5f * at(0.22f);
    pose.lean = -0.2f * at(0.22f);
    return pose;
}

/// A star jump with both arms up on the first beat, a turn with the knees bent on the second.
FigurePose GrandFinale(float phase) {
    FigurePose pose = Standing();
    if (phase < 0.5f) {
        const float air = Accent(phase);
        pose.lift = 0.22f * air;
        pose.leftArm = {0.6f + 2.3f * air, 0.0f};
        pose.rightArm = {0.6f + 2.3f * air, 0.0f};
        pose.leftLeg = {0.1f + 0.35f * air, 0.0f};
        pose.rightLeg = {0.1f + 0.35f * air, 0.0f};
    } else {
        const float turn = 2.0f * phase - 1.0f;
        pose.facing = std::cos(2.0f * pi * turn);
        const float dip = Accent(phase);
        pose.leftArm = {0.6f + 0.9f * dip, 0.4f * dip};
        pose.rightArm = {0.6f + 2.2f * dip, 0.0f};
        pose.leftLeg = {0.1f + 0.15f * dip, -0.5f * dip};
        pose.rightLeg = {0.1f + 0.15f * dip, -0.5f * dip};
    }
    return pose;
}

float LimbDifference(const LimbPose& a, const LimbPose& b) {
    return std::max(std::abs(a.swing - b.swing), std::abs(a.bend - b.bend));
}

}  // namespace

float PoseDifference(const FigurePose& a, const FigurePose& b) {
    return std::max({LimbDifference(a.leftArm, b.leftArm), LimbDifference(a.rightArm, b.rightArm),
                     LimbDifference(a.leftLeg, b.leftLeg), LimbDifference(a.rightLeg, b.rightLeg),
                     std::abs(a.lean - b.lean), std::abs(a.headTilt - b.headTilt),
                     std::abs(a.hipShift - b.hipShift), std::abs(a.lift - b.lift),
                     std::abs(a.facing - b.facing)});
}

FigurePose DancePose(Dances dance, float phase) {
    phase -= std::floor(phase);
    switch (dance) {
        case Dances::Idle:
            return Idle(phase);
        case Dances::Dance1:
            return StepTouch(phase);
        case Dances::Dance2:
            return DiscoPoint(phase);
        case Dances::Dance3:
            return Robot(phase);
        case Dances::Dance4:
            return Twist(phase);
        case Dances::Dance5:
            return Shuffle(phase);
        case Dances::Dance6:
            return Sway(phase);
        case Dances::Dance7:
            return JumpJive(phase);
        case Dances::Dance8:
            return Spin(phase);
        case Dances::Dance9:
            return ArmWave(phase);
        case Dances::Dance10:
            return GrandFinale(phase);
    }
    return Idle(phase);
}

FigurePose CrowdPose(CrowdMove move, float phase) {
    phase -= std::floor(phase);
    FigurePose pose = Standing();
    const float beat = Accent(phase);
    switch (move) {
        case CrowdMove::Cheer:
            // Fists pumped up in turn, with a little hop on each beat.
            pose.leftArm = {2.3f + 0.5f * std::max(0.0f, Wave(phase)), 0.3f};
            pose.rightArm = {2.3f + 0.5f * std::max(0.0f, -Wave(phase)), 0.3f};
            pose.lift = 0.03f * beat;
            break;
        case CrowdMove::Nod:
            pose.headTilt = 0.18f * Wave(phase);
            pose.leftLeg = {0.08f, -0.2f * beat};
            pose.rightLeg = {0.08f, -0.2f * beat};
            pose.lean = 0.04f * Wave(phase);
            break;
    }
    return pose;
}

}  // namespace Game
