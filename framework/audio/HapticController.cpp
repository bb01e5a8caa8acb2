// The throttle waits on game time: with the time scale at 0 it stays down until time
// runs again.
#include "framework/audio/HapticController.h"

#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/audio/SettingsManager.h"
#include "framework/core/MainManager.h"

namespace VX::Utility {

void HapticController::Vibrate(engine::HapticType hapticType) {
    if (!Managers::MainManager::Instance(GetEngine()).SettingsManager().VibOn()) {
        return;
    }
    StartRoutine(VibrateRoutine(hapticType));
}

void HapticController::OnDisable() {
    vibrate = true;
}

engine::Routine HapticController::VibrateRoutine(engine::HapticType hapticType) {
    if (!vibrate) {
        co_return;
    }
    engine::Haptics& haptics = GetEngine().Haptics();
    if (haptics.SupportsRichHaptics()) {
        haptics.Play(hapticType, true);
    } else {
        haptics.PlayWithFallback(hapticType);
    }
    vibrate = false;
    co_await engine::WaitForSeconds{throttle};
    vibrate = true;
}

}  // namespace VX::Utility
