// The rising pitch counts on game time, so a paused game does not reset it.
#include "framework/audio/AudioData.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/NullReferenceError.h"

namespace VX::Managers::Audio {
namespace {

// Plays one sound through the source given to Initialize, raising the pitch while plays follow
// each other closely. Initialize has to come first, because PlaySound and Reset reach the source
// through Source(), which throws when there is none. currentPitch and lastTime carry the rise from
// one play to the next.
float Now(const engine::AudioSource& source) {
    return static_cast<float>(source.GetEngine().GetClock().GameTime());
}

}  // namespace

void AudioData::Initialize(engine::AudioSource& newSource) {
    source = &newSource;
    lastTime = Now(newSource);
    newSource.pitch = minPitch;
    currentPitch = 0.0f;
    newSource.volume = volume;
}

void AudioData::PlaySound() {
    engine::AudioSource& played = Source();
    if (picthIncreaseMode) {
        const float now = Now(played);
        // The window moves with each play: after a play at 0.0 s, those at 0.4 s and 0.8 s both
        // count as repeats.
        if (now - lastTime < MIN_TIME) {
            currentPitch += pitchIncrementValue;
            // With minPitch 1, maxPitch 2 and an increment of 0.25, a play after a pause has pitch
            // 1, the next 1.25 and the third 1.5; from the fifth on it stays at 2.
            played.pitch = minPitch + std::clamp(currentPitch, 0.0f, 1.0f) * (maxPitch - minPitch);
        } else {
            Reset();
        }
        lastTime = now;
    }
    played.PlayOneShot(clip, volume);
}

void AudioData::Reset() {
    currentPitch = 0.0f;
    Source().pitch = minPitch;
}

void AudioData::Describe(engine::Fields& fields) {
    fields.Add("audioName", audioName);
    fields.Add("clip", clip);
    fields.Add("volume", volume);
    fields.Add("minPitch", minPitch);
    fields.Add("maxPitch", maxPitch);
    fields.Add("pitchIncrementValue", pitchIncrementValue);
    fields.Add("picthIncreaseMode", picthIncreaseMode);
    fields.Add("isMusic", isMusic);
}

engine::AudioSource& AudioData::Source() const {
    engine::AudioSource* found = source.Get();
    if (!found) {
        throw NullReferenceError("AudioData \"" + audioName + "\": its audio source is gone");
    }
    return *found;
}

}  // namespace VX::Managers::Audio
