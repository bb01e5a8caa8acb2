// The position is read from game time each frame, folded into a there-and-back sweep.
#include "framework/utility/SineMoveAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"

void SineMoveAnimation::OnStart() {
    updater = GetEngine()
                  .Timers()
                  .EveryFrame([this](std::uint64_t) { Apply(); })
                  .AddToUntilDisabled(*this);
}

void SineMoveAnimation::Apply() {
    const double phase = GetEngine().GetClock().GameTime() * speed;
    // Floored, so a negative speed sweeps the same path backwards.
    const float p = static_cast<float>(phase - 2.0 * std::floor(phase / 2.0));
    const float d = std::clamp(ease.Evaluate(1.0f - std::abs(p - 1.0f)), 0.0f, 1.0f);
    GetTransform().SetLocalPosition(startPos + (endPos - startPos) * d);
}

void SineMoveAnimation::Describe(engine::Fields& fields) {
    fields.Add("speed", speed);
    fields.Add("startPos", startPos);
    fields.Add("endPos", endPos);
    fields.Add("ease", ease);
}
