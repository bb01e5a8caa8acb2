// The skeleton is laid out in figure heights on the object's local XY plane, each joint
// projected on its own, and the whole figure goes to the painter as one batch.
#include "game/figures/DancerFigure.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/common.hpp>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Painter.h"
#include "engine/render/TriangleBatch.h"
#include "engine/render/WorldView.h"
#include "engine/runtime/Engine.h"
#include "game/figures/NumberLabel.h"

namespace Game {
namespace {

// Proportions in figure heights: standing straight, sole to the top of the hair is one.
constexpr float hipHeight = 0.475f;
// Standing straight, the head's centre is at 0.475 + 0.29 + 0.035 + 0.085 = 0.885 and its top at
// 0.97; the hair disc, larger and set off the centre, reaches the rest of the way to about one.
constexpr float spineLength = 0.29f;
constexpr float neckLength = 0.035f;
constexpr float headRadius = 0.085f;
constexpr float shoulderHalfWidth = 0.12f;
constexpr float hipHalfWidth = 0.075f;
constexpr float upperArm = 0.16f;
constexpr float forearm = 0.15f;
// Upper leg, lower leg and shoe height add up to hipHeight (0.23 + 0.22 + 0.025 = 0.475), so
// straight legs put the sole at exactly 0; change one and hipHeight has to follow.
constexpr float upperLeg = 0.23f;
constexpr float lowerLeg = 0.22f;
constexpr float armWidth = 0.05f;
constexpr float legWidth = 0.07f;
constexpr float shoeLength = 0.06f;
constexpr float shoeHeight = 0.025f;
/// Where the level badge sits, from the hips (0) to the shoulders (1).
constexpr float badgeAlong = 0.6f;
/// A joint bent less than this shows no gap worth a disc.
constexpr float jointDiscBend = 0.35f;
constexpr int jointSegments = 6;
constexpr int handSegments = 4;
constexpr int shadowSegments = 6;
constexpr int badgeSegments = 8;
/// Heads are small at the camera's distance: a dozen sides at most look round.
constexpr int maxHeadSegments = 12;

const glm::vec4 shoeColor{0.08f, 0.06f, 0.1f, 1.0f};
const glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
const glm::vec4 badgeColor{0.08f, 0.05f, 0.14f, 0.85f};
const glm::vec4 numberColor{1.0f, 1.0f, 1.0f, 1.0f};

// The angle is measured from straight up, positive toward +X, which is why sine gives x and cosine
// gives y.
glm::vec2 Direction(float angle) {
    return {std::sin(angle), std::cos(angle)};
}

/// Down and outward on `side` (-1 left, +1 right) by `swing`.
glm::vec2 LimbDirection(float side, float swing) {
    return {side * std::sin(swing), -std::cos(swing)};
}

struct Limb {
    glm::vec2 root;
    glm::vec2 joint;
    glm::vec2 end;
    float bend;
};

// The bend adds to the swing, so an arm with both at pi/2 has its upper part level and its forearm
// pointing straight up. Angles are taken from the figure's vertical, not from the torso: a lean
// moves the root of a limb but does not turn the limb.
Limb LayOut(glm::vec2 root, float side, const LimbPose& pose, float upper, float lower) {
    const glm::vec2 joint = root + upper * LimbDirection(side, pose.swing);
    return {root, joint, joint + lower * LimbDirection(side, pose.swing + pose.bend), pose.bend};
}

/// The joints of a pose in figure heights, x across and y up, the lowest sole on the floor
/// plus the pose's lift.
struct Skeleton {
    glm::vec2 hips;
    glm::vec2 shoulders;
    glm::vec2 head;
    // Unit vector from the figure's left to its right, square to the spine: (1, 0) when upright.
    // It is a direction, so the raise at the end of the constructor leaves it alone.
    glm::vec2 across;
    Limb arms[2];
    Limb legs[2];

    explicit Skeleton(const FigurePose& pose) {
        hips = {pose.hipShift, hipHeight};
        const glm::vec2 up = Direction(pose.lean);
        across = {up.y, -up.x};
        shoulders = hips + spineLength * up;
        head = shoulders + (neckLength + headRadius) * Direction(pose.lean + pose.headTilt);
        const LimbPose* armPoses[] = {&pose.leftArm, &pose.rightArm};
        const LimbPose* legPoses[] = {&pose.leftLeg, &pose.rightLeg};
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            arms[i] = LayOut(shoulders + side * shoulderHalfWidth * across, side, *armPoses[i],
                             upperArm, forearm);
            legs[i] =
                LayOut(hips + side * hipHalfWidth * across, side, *legPoses[i], upperLeg, lowerLeg);
        }
        // The hips start at standing height whatever the legs do, and the whole body is then moved
        // so that the lower sole ends at `lift`. If bent knees leave the lower leg end at 0.125,
        // the sole is at 0.1 and a pose without lift sinks by 0.1, so a crouch needs no hip height
        // of its own.
        const float sole = std::min(legs[0].end.y, legs[1].end.y) - shoeHeight;
        const glm::vec2 raise(0.0f, pose.lift - sole);
        hips += raise;
        shoulders += raise;
        head += raise;
        for (Limb* limb : {&arms[0], &arms[1], &legs[0], &legs[1]}) {
            limb->root += raise;
            limb->joint += raise;
            limb->end += raise;
        }
    }
};

// Rounds down rather than toward zero, so negative input also lands in the cycle: -0.25 gives
// 0.75. Places with negative coordinates depend on this.
float Fraction(float value) {
    return value - std::floor(value);
}

}  // namespace

FigurePose DancerFigure::CurrentPose() const {
    if (move == FigureMove::Dance) {
        const engine::AnimationPlayer* player = animation.Get();
        if (!player) {
            return DancePose(Dances::Idle, 0.0f);
        }
        // The state's name must match a Dances enumerator; any other state shows the Idle pose,
        // still at the player's phase.
        const Dances dance =
            engine::EnumFromName<Dances>(player->CurrentState()).value_or(Dances::Idle);
        return DancePose(dance, Fraction(player->NormalizedTime()));
    }
    // Each place keeps its own phase, so the crowd does not move as one.
    const glm::vec3 place = GetTransform().Position();
    // Derived from the position, so it needs no stored state and stays the same while the object
    // stands still: x = 2, z = 1 gives 1.35, hence 0.35.
    const float offset = Fraction(0.37f * place.x + 0.61f * place.z);
    const float time = static_cast<float>(GetEngine().GetClock().GameTime());
    // A cycle length of zero or less would divide by zero or run backwards; instead the figure
    // holds the pose of its offset.
    const float phase = (cycleSeconds > 0.0f ? time / cycleSeconds : 0.0f) + offset;
    return CrowdPose(move == FigureMove::Cheer ? CrowdMove::Cheer : CrowdMove::Nod, phase);
}

// Shapes go into the batch from back to front: shadow, legs and shoes, torso, neck, head, arms,
// badge. Moving a block changes what covers what.
void DancerFigure::Draw(engine::Painter& painter, const engine::WorldView& view) {
    const engine::Transform& transform = GetTransform();
    const glm::vec3 origin = transform.Position();
    const std::optional<glm::vec2> floor = view.ToScreen(origin);
    if (!floor) {
        return;
    }
    const FigurePose pose = CurrentPose();
    const Skeleton skeleton(pose);
    const glm::mat4 toWorld = transform.LocalToWorldMatrix();
    const float facing = pose.facing;
    // Only x is scaled by `facing`, so a turn narrows the figure to a line at 0 and mirrors it at
    // -1, while line widths and discs, sized in pixels, keep their thickness.
    const auto screen = [&](glm::vec2 figure) {
        return glm::vec2(view.Project(glm::vec3(
            toWorld * glm::vec4(figure.x * facing * height, figure.y * height, 0.0f, 1.0f))));
    };
    // One figure height in pixels sizes the limbs, the head and the number.
    const float pixels = view.PixelsPerUnit(origin) * height * transform.LossyScale().y;
    const glm::vec4 legColor(glm::vec3(color) * 0.55f, color.a);

    // The batch is borrowed from the painter, so each way out from here on has to flush it.
    engine::TriangleBatch& batch = painter.Scratch();
    // Placed at the object's origin rather than under the feet, so the shadow stays on the floor
    // when the pose lifts the figure.
    batch.AddEllipse(*floor, pixels * glm::vec2(0.2f, 0.06f), shadowColor, shadowSegments);
    const auto limb = [&](const Limb& part, float width, const glm::vec4& upperColor,
                          const glm::vec4& lowerColor) {
        const glm::vec2 root = screen(part.root);
        const glm::vec2 joint = screen(part.joint);
        const glm::vec2 end = screen(part.end);
        batch.AddLine(root, joint, width * pixels, upperColor);
        batch.AddLine(joint, end, width * pixels, lowerColor);
        // The sign of a bend only tells which way it folds, and the gap between the two line ends
        // opens either way. The disc is as wide as the limb and takes the lower part's colour.
        if (std::abs(part.bend) > jointDiscBend) {
            batch.AddEllipse(joint, glm::vec2(width * pixels * 0.5f), lowerColor, jointSegments);
        }
    };
    for (int i = 0; i < 2; ++i) {
        const Limb& leg = skeleton.legs[i];
        limb(leg, legWidth, legColor, legColor);
        const float outward = i == 0 ? -1.0f : 1.0f;
        batch.AddLine(screen(leg.end), screen(leg.end + glm::vec2(outward * shoeLength, 0.0f)),
                      shoeHeight * 1.6f * pixels, shoeColor);
    }
    // The corners run round the outline: left hip, right hip, right shoulder, left shoulder.
    // Swapping two would cross the edges and the polygon would no longer be convex. The shoulder
    // edge goes half an arm's width past the joints, to 0.145 on each side.
    const glm::vec2 torso[] = {
        screen(skeleton.hips - hipHalfWidth * skeleton.across),
        screen(skeleton.hips + hipHalfWidth * skeleton.across),
        screen(skeleton.shoulders + (shoulderHalfWidth + armWidth * 0.5f) * skeleton.across),
        screen(skeleton.shoulders - (shoulderHalfWidth + armWidth * 0.5f) * skeleton.across),
    };
    batch.AddConvexPolygon(torso, color);
    const glm::vec2 head = screen(skeleton.head);
    // The neck runs to the centre of the head, whose disc is added later and hides the upper end.
    batch.AddLine(screen(skeleton.shoulders), head, armWidth * pixels, skinColor);
    const float headPixels = headRadius * pixels;
    const int headSegments =
        std::min(engine::TriangleBatch::SegmentsFor(headPixels), maxHeadSegments);
    // Turned away, the back of the head shows: the hair covers the face.
    const glm::vec2 hair = facing >= 0.0f ? head + glm::vec2(0.0f, headPixels * 0.25f) : head;
    if (facing >= 0.0f) {
        batch.AddEllipse(hair, glm::vec2(headPixels * 1.08f), hairColor, headSegments);
    }
    batch.AddEllipse(head, glm::vec2(headPixels), skinColor, headSegments);
    if (facing < 0.0f) {
        batch.AddEllipse(hair, glm::vec2(headPixels * 1.04f), hairColor, headSegments);
    }
    // Added after the torso and head, so raised or folded arms pass in front of them.
    for (const Limb& arm : skeleton.arms) {
        limb(arm, armWidth, color, skinColor);
        batch.AddEllipse(screen(arm.end), glm::vec2(armWidth * pixels * 0.6f), skinColor,
                         handSegments);
    }

    if (level <= 0) {
        batch.Flush(painter);
        return;
    }
    // The text is 13% of the figure's height but never below the minimum: a figure 200 pixels high
    // gets 26, one of 80 would get 10 and is given 14. Badge and number box scale with the result,
    // so the number keeps fitting.
    const int textPixels = std::max(minTextPixels, static_cast<int>(std::lround(0.13f * pixels)));
    const glm::vec2 badge = screen(glm::mix(skeleton.hips, skeleton.shoulders, badgeAlong));
    batch.AddEllipse(badge, glm::vec2(static_cast<float>(textPixels) * 0.7f), badgeColor,
                     badgeSegments);
    // The badge has to reach the painter before the number, which is drawn outside the batch and
    // would otherwise be covered.
    batch.Flush(painter);
    DrawNumber(painter, level, badge, static_cast<float>(textPixels) * 1.6f, textPixels,
               numberColor);
}

void DancerFigure::Describe(engine::Fields& fields) {
    WorldDrawable::Describe(fields);
    fields.Add("move", move);
    fields.Add("animation", animation);
    fields.Add("color", color);
    fields.Add("skinColor", skinColor);
    fields.Add("hairColor", hairColor);
    fields.Add("height", height);
    fields.Add("level", level);
    fields.Add("cycleSeconds", cycleSeconds);
}

}  // namespace Game
