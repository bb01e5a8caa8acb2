// Panel fades: one routine at a time, each starting from the alpha it finds.
#include "framework/menu/PanelManager.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "framework/core/NullReferenceError.h"

namespace VX::Managers::Menu {

// Fades a panel's canvas group through a single routine slot. Appear and Disappear both stop the
// running fade before starting their own, so the latest call wins and two loops never pull the
// alpha in opposite directions. Initialize has to come first, because both fades throw without the
// group it fetches. The input flags change only after a fade's loop ends, so an interrupted fade
// leaves them as they were.
void PanelManager::Describe(engine::Fields& fields) {
    fields.Add("appearTime", appearTime);
    fields.Add("disappearTime", disappearTime);
}

void PanelManager::Initialize() {
    canvasGroup = GetObject().GetComponent<engine::CanvasGroup>();
}

void PanelManager::StopFade() {
    StopRoutine(appearDisappearCoroutine);
    appearDisappearCoroutine = {};
}

void PanelManager::Appear(Events::EventArgs*) {
    StopFade();
    GetObject().SetActive(true);
    appearDisappearCoroutine = StartRoutine(FadeIn());
}

void PanelManager::Disappear() {
    if (!GetObject().IsActiveSelf()) {
        return;
    }
    StopFade();
    appearDisappearCoroutine = StartRoutine(FadeOut());
}

engine::Routine PanelManager::FadeIn() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        throw NullReferenceError(Description() + ": no canvas group; Initialize has not run");
    }
    const engine::Clock& clock = GetEngine().GetClock();
    // With appearTime 0.3, a frame of 0.015 s adds 0.05, so a fade that starts at alpha 0.5 needs
    // about ten frames, or 0.15 s.
    while (group->Alpha() < 1.0f) {
        group->SetAlpha(group->Alpha() +
                        static_cast<float>(clock.UnscaledDeltaTime()) / appearTime);
        co_await engine::NextFrame{};
    }
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
}

engine::Routine PanelManager::FadeOut() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        throw NullReferenceError(Description() + ": no canvas group; Initialize has not run");
    }
    const engine::Clock& clock = GetEngine().GetClock();
    // A group already at alpha 0 skips the loop and is deactivated without waiting a frame.
    while (group->Alpha() > 0.0f) {
        group->SetAlpha(group->Alpha() -
                        static_cast<float>(clock.UnscaledDeltaTime()) / disappearTime);
        co_await engine::NextFrame{};
    }
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    GetObject().SetActive(false);
}

}  // namespace VX::Managers::Menu
