// Exponential glide: the same share of the remaining way each second, whatever
// the frame rate.
#include "engine/render/ViewpointFollower.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/render/Viewpoint.h"
#include "engine/time/Clock.h"

namespace engine {

void ViewpointFollower::OnEnable() {
    following = nullptr;
}

void ViewpointFollower::OnAfterUpdate() {
    Viewpoint* target = Viewpoint::Current(GetServices());
    if (target == nullptr) {
        return;
    }
    Transform& self = GetTransform();
    const Transform& goal = target->GetTransform();
    if (!following || blendTime <= 0.0f) {
        self.SetPosition(goal.Position());
        self.SetRotation(goal.Rotation());
        following = target;
        return;
    }
    following = target;
    // ln(20) per blendTime leaves 5% of the way after blendTime seconds.
    const double rate = std::log(20.0) / blendTime;
    const auto share =
        static_cast<float>(1.0 - std::exp(-rate * GetServices().clock.UnscaledDeltaTime()));
    self.SetPosition(glm::mix(self.Position(), goal.Position(), share));
    self.SetRotation(glm::slerp(self.Rotation(), goal.Rotation(), share));
}

void ViewpointFollower::Describe(Fields& fields) {
    fields.Add("blendTime", blendTime);
}

}  // namespace engine
