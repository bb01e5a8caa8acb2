// Placeholder until the dance floor lands.
#include "game/Dancer.h"
#include "engine/anim/AnimationPlayer.h"
#include "game/DancerPoint.h"

namespace Game {
// Placement, movement, income and tap calls change nothing here, and the playback time reads 0.
// Animation is the one method that reaches a member: it dereferences animation, which must
// therefore be set before the call.
void Dancer::Initialize(DancerPoint&, DanceDataElement&, float, int, int, float) {}
void Dancer::PlayAnimationAtTime(DanceDataElement&, float, float) {}
void Dancer::MoveNewPos(const glm::vec3&) {}
void Dancer::incomeSignal(VX::Managers::Events::EventArgs*) {}
void Dancer::doubleTapStarted(VX::Managers::Events::EventArgs*) {}
void Dancer::doubleTapEnd(VX::Managers::Events::EventArgs*) {}
float Dancer::NormalizedTime() const {
    return 0;
}
engine::AnimationPlayer& Dancer::Animation() const {
    return *animation;
}
void Dancer::OnDisable() {}
void Dancer::OnQuit() {}
void Dancer::Describe(engine::Fields&) {}
}  // namespace Game
