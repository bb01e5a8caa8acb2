// The banner's fade runs in real time, as every menu animation; the crowd is the active
// level's, found when the moment comes, so a level change needs nothing here.
#include "game/feedback/Celebration.h"

#include <vector>

#include "engine/data/Fields.h"
#include "engine/platform/Haptics.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/audio/HapticController.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "game/crowd/CrowdPlace.h"
#include "game/crowd/SpactatorController.h"
#include "game/feedback/SoundCues.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// The banner starts invisible through its alpha, which is also what Celebrate fades.
void Celebration::OnStart() {
    VX::Required(banner, *this, "banner").SetAlpha(0.0f);
    MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<EventTypes::OnAreaUpgraded>(this, &Celebration::areaBought, false);
}

void Celebration::areaBought() {
    Celebrate("New area!");
}

// Called directly rather than through an event, and adds a vibration that a new area doesn't get
// here. The name "Salsa" gives the banner "Salsa!".
void Celebration::DanceBought(const std::string& danceName) {
    VX::Utility::HapticController::Instance(GetEngine()).Vibrate(engine::HapticType::Success);
    Celebrate(danceName + "!");
}

// A celebration that comes while another is showing replaces it: the banner takes the new title
// and fades in again from nothing.
void Celebration::Celebrate(const std::string& title) {
    engine::Text& text = VX::Required(banner, *this, "banner");
    text.SetText(title);
    // Killed before the alpha is reset, or the old fade could go on writing to the same text.
    // showing is set after the kill, so it holds for the new run.
    bannerTween.Kill();
    text.SetAlpha(0.0f);
    showing = true;
    engine::TweenRunner& tweens = GetEngine().Tweens();
    // The steps run one after another, so showing stays true for fadeIn, hold and fadeOut
    // together.
    bannerTween = tweens.Sequence()
                      .Append(engine::UiTweens::Fade(tweens, text, 1.0f, fadeIn))
                      .AppendInterval(hold)
                      .Append(engine::UiTweens::Fade(tweens, text, 0.0f, fadeOut))
                      .OnComplete([this] { showing = false; })
                      .SetUpdate(true)
                      .SetLink(*this);
    SoundCues::Play(GetEngine(), VX::Managers::Audio::AudioID::Fanfare);
    // Without an active crowd the banner and the fanfare still play. Empty or inactive places are
    // skipped.
    if (SpactatorController* crowd = GetEngine().FindFirstActive<SpactatorController>()) {
        for (const engine::Ref<Spectator>& place : crowd->Spectators()) {
            if (place && place->IsActive()) {
                place->Cheer();
            }
        }
    }
}

// A killed fade leaves the alpha wherever it was, so the banner is hidden by hand and showing
// cleared with it. A missing banner is tolerated here, unlike in Celebrate.
void Celebration::OnDisable() {
    bannerTween.Kill();
    showing = false;
    if (engine::Text* text = banner.Get()) {
        text->SetAlpha(0.0f);
    }
}

void Celebration::Describe(engine::Fields& fields) {
    fields.Add("banner", banner);
}

}  // namespace Game
