// Real frame time, so the counter shows what the player sees even while the game is paused.
#include "framework/utility/FPSText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

namespace VX::Utility {
namespace {

constexpr float roundingSlack = 1e-3f;

}  // namespace

void FPSText::OnUpdate() {
    const float frameTime = static_cast<float>(GetEngine().GetClock().UnscaledDeltaTime());
    deltaTime += (frameTime - deltaTime) * 0.1f;
    engine::Text* text = fpsText.Get();
    if (text == nullptr) {
        return;
    }
    // Until some time has passed there is no rate to show. The smoothing settles a hair off
    // the frame time; that hair must not round a steady 60 up to 61.
    const long long fps =
        deltaTime > 0 ? static_cast<long long>(std::ceil(1.0f / deltaTime - roundingSlack)) : 0;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, fps).ptr;
    // A few digits fit a string's inline buffer: no allocation.
    text->SetText(std::string(digits, end));
}

void FPSText::Describe(engine::Fields& fields) {
    fields.Add("fpsText", fpsText);
}

}  // namespace VX::Utility
