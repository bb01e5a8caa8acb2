// Follows the boost's events on the bus, so it shows what the dancers earn by.
#include "game/economy/BoostBadge.h"

#include <cstdio>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "framework/core/AssetManager.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// The %g format keeps up to six significant digits and then turns to an exponent, so 1000000 gives
// "x1e+06"; every float fits the 32 characters with room to spare.
std::string BoostBadge::BadgeText(float multiplier) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "x%g", static_cast<double>(multiplier));
    return buffer;
}

void BoostBadge::OnStart() {
    MainManager& hub = MainManager::Instance(GetEngine());
    // The text is set only here, so a multiplier changed later does not reach the badge until
    // OnStart runs again.
    VX::Required(badge, *this, "badge")
        .SetText(BadgeText(hub.AssetManager().GetFloat("TapTapIncomeMultiplier")));
    Show(false);
    hub.EventManager().Listen<EventTypes::OnDoubleTapStart>(this, &BoostBadge::boostStarted, true);
    hub.EventManager().Listen<EventTypes::OnDoubleTapEnd>(this, &BoostBadge::boostEnded, true);
}

void BoostBadge::OnDisable() {
    Show(false);
}

// Runs again for each further quick press during a boost, which is harmless because Show only sets
// the same state.
void BoostBadge::boostStarted() {
    Show(true);
}

void BoostBadge::boostEnded() {
    Show(false);
}

// The flag changes even when no text is set, and only the alpha is touched, so the badge keeps its
// own colour.
void BoostBadge::Show(bool show) {
    shown = show;
    if (engine::Text* text = badge.Get()) {
        glm::vec4 color = text->Color();
        color.a = show ? 1.0f : 0.0f;
        text->SetColor(color);
    }
}

void BoostBadge::Describe(engine::Fields& fields) {
    fields.Add("badge", badge);
}

}  // namespace Game
