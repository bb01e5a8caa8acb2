// Playing follows game time, so a paused game holds its effects.
#include "engine/render/ParticleEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"

namespace engine {

void ParticleEffect::Play() {
    playStart = GetEngine().GetClock().GameTime();
    playing = true;
    ++playCount;
}

bool ParticleEffect::IsPlaying() const {
    return playing && GetEngine().GetClock().GameTime() - playStart < duration;
}

void ParticleEffect::OnUpdate() {
    if (playing && !IsPlaying()) {
        playing = false;
        if (deactivateWhenDone) {
            GetObject().SetActive(false);
        }
    }
}

void ParticleEffect::Describe(Fields& fields) {
    fields.Add("duration", duration);
    fields.Add("deactivateWhenDone", deactivateWhenDone);
}

}  // namespace engine
