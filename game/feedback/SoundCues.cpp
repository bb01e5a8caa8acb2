// Listened permanently: the object lives in the manager scene for the whole run.
#include "game/feedback/SoundCues.h"

#include "engine/runtime/Engine.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Audio::AudioID;
using VX::Managers::Events::EventTypes;

void SoundCues::OnStart() {
    VX::Managers::Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::OnGirlUpgraded>(this, &SoundCues::dancerBought, false);
    bus.Listen<EventTypes::RequestMerge>(this, &SoundCues::merged, false);
    bus.Listen<EventTypes::CurrencyEarned>(this, &SoundCues::earned, false);
}

// Static and given the engine, so a sound can be played without a SoundCues object at hand.
void SoundCues::Play(engine::Engine& engine, AudioID sound) {
    MainManager::Instance(engine).AudioManager().PlayAudio(sound);
}

void SoundCues::dancerBought() {
    Play(GetEngine(), AudioID::Put);
}

void SoundCues::merged() {
    Play(GetEngine(), AudioID::Throw);
}

// Earnings at 1.00, 1.10 and 1.30 s play, stay silent and play. `lastCollect` starts at -0.25, so
// even one at time zero is heard.
void SoundCues::earned() {
    const double now = GetEngine().GetClock().GameTime();
    if (now - lastCollect < collectGap) {
        return;
    }
    // Only a sound that plays moves the time; if skipped ones did too, a steady stream of earnings
    // would stay silent.
    lastCollect = now;
    Play(GetEngine(), AudioID::Collect);
}

}  // namespace Game
