// The pose is read from game time each frame, so a disabled animation resumes in phase.
#include "framework/utility/RotateAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"

void RotateAnimation::OnEnable() {
    // Bound until the next disable, which ends the stream.
    updater = GetEngine()
                  .Timers()
                  .EveryFrame([this](std::uint64_t) { Apply(); })
                  .AddToUntilDisabled(*this);
}

void RotateAnimation::Apply() {
    const double cycles = (GetEngine().GetClock().GameTime() + offset) * speed;
    const float p = static_cast<float>(cycles - std::floor(cycles));
    const float d = std::clamp(ease.Evaluate(p), 0.0f, 1.0f);
    GetTransform().SetLocalEulerAngles(from + (to - from) * d);
}

void RotateAnimation::Describe(engine::Fields& fields) {
    fields.Add("speed", speed);
    fields.Add("offset", offset);
    fields.Add("from", from);
    fields.Add("to", to);
    fields.Add("ease", ease);
}
