// Normalized time is kept unwrapped, as callers read whole cycles from it (dancers join
// each other at the same moment of a looping dance); only the pose wraps or holds.
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/vec3.hpp>

#include "engine/base/Log.h"
#include "engine/core/Services.h"
#include "engine/data/Fields.h"
#include "engine/time/Clock.h"

namespace engine {

// Plays named states by scaling the object along a curve. Play picks a state and its starting
// time, OnUpdate moves that time on by the frame's delta, and both end in ApplyPose, which turns
// the running time into a curve position. Lengths are checked here as data is described, so the
// division in OnUpdate only has to step around zero.
void AnimationState::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("length", length);
    fields.Add("loop", loop);
    fields.Add("scaleCurve", scaleCurve);
    // The negated comparison also catches NaN; zero is allowed.
    if (!(length >= 0) || !std::isfinite(length)) {
        throw fields.Context().Error("state \"" + name + "\": length " + std::to_string(length) +
                                     " must be finite and not negative");
    }
}

// The refusals come before any change, so a call that fails leaves the current state playing.
// Naming the state already playing restarts it at the given time.
void AnimationPlayer::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0) {
        Log::Warning(Description() + ": no layer " + std::to_string(layer) + " (only layer 0); \"" +
                     std::string(state) + "\" not played");
        return;
    }
    if (!std::isfinite(normalizedTime)) {
        Log::Warning(Description() + ": normalized time " + std::to_string(normalizedTime) +
                     " is not finite; \"" + std::string(state) + "\" not played");
        return;
    }
    const AnimationState* found = FindState(state);
    if (!found) {
        Log::Warning(Description() + ": no state \"" + std::string(state) + "\"");
        return;
    }
    current = static_cast<std::size_t>(found - states.data());
    this->normalizedTime = normalizedTime;
    // Posed at once, so the new state shows without waiting for the next update.
    ApplyPose(*found);
}

bool AnimationPlayer::HasState(std::string_view state) const {
    return FindState(state) != nullptr;
}

const std::string& AnimationPlayer::CurrentState() const {
    // The function returns a reference, so the empty name needs an object that outlives the call.
    static const std::string none;
    const AnimationState* playing = Playing();
    return playing ? playing->name : none;
}

float AnimationPlayer::StateLength() const {
    const AnimationState* playing = Playing();
    return playing ? playing->length : 0.0f;
}

void AnimationPlayer::SetFloat(std::string_view name, float value) {
    for (auto& [parameter, stored] : parameters) {
        if (parameter == name) {
            stored = value;
            return;
        }
    }
    // New parameters go to the end. OnUpdate uses the first entry as its speed factor, so that
    // entry must keep its place.
    parameters.emplace_back(std::string(name), value);
}

float AnimationPlayer::GetFloat(std::string_view name) const {
    for (const auto& [parameter, stored] : parameters) {
        if (parameter == name) {
            return stored;
        }
    }
    return 0;
}

void AnimationPlayer::OnUpdate() {
    const AnimationState* playing = Playing();
    if (!playing) {
        return;
    }
    const Clock& clock = GetServices().clock;
    const double delta = updateMode == AnimationUpdateMode::UnscaledTime ? clock.UnscaledDeltaTime()
                                                                         : clock.DeltaTime();
    // A zero-length state has no cycles to count: it stays where Play put it.
    if (playing->length > 0) {
        // Counts in cycles: a delta of 0.5 s at factor 2 in a 4 s state adds 0.25. A negative
        // factor runs the state backwards.
        normalizedTime += delta * parameters.front().second / playing->length;
    }
    ApplyPose(*playing);
}

void AnimationPlayer::Describe(Fields& fields) {
    fields.Add("states", states);
    fields.Add("updateMode", updateMode);
}

const AnimationState* AnimationPlayer::FindState(std::string_view state) const {
    // With duplicate names the first state wins. The pointer is into the vector and holds only
    // while states is unchanged.
    const auto found = std::find_if(states.begin(), states.end(),
                                    [state](const AnimationState& s) { return s.name == state; });
    return found == states.end() ? nullptr : &*found;
}

void AnimationPlayer::ApplyPose(const AnimationState& state) {
    // Without a curve the scale stays as the last state, or other code, left it.
    if (!state.scaleCurve) {
        return;
    }
    // A zero-length state is over as soon as it starts.
    double at = 1;
    if (state.length > 0) {
        // At 2.25 a loop shows 0.25 and a single run holds 1. Floor also wraps negative times
        // forwards: -0.25 becomes 0.75.
        at = state.loop ? normalizedTime - std::floor(normalizedTime)
                        : std::clamp(normalizedTime, 0.0, 1.0);
    }
    // Narrowed to float only after wrapping, so a long-running loop keeps its precision.
    GetTransform().SetLocalScale(glm::vec3(state.scaleCurve->Evaluate(static_cast<float>(at))));
}

}  // namespace engine
