// Voices read their clip with linear interpolation between frames, which is what
// lets the pitch play a clip at any rate; at pitch 1 they copy whole frames.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/TrackSamples.h"
#include "engine/audio/VoiceWalk.h"
#include "engine/core/Services.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

/// A clip's frames as floats in one run.
struct FloatReader {
    const float* samples;
    std::size_t length;

    // Unchecked: the frame must be below length, which MixFrom ensures before it reads a following
    // frame.
    float At(std::size_t frame, std::size_t channel) const {
        return samples[frame * audioChannels + channel];
    }
    void AddRun(std::size_t frame, std::size_t count, float* into, float gain) const {
        const float* from = samples + frame * audioChannels;
        for (std::size_t i = 0; i < count * audioChannels; ++i) {
            into[i] += from[i] * gain;
        }
    }
};

/// A made track's frames, 16-bit in pages.
struct PageReader {
    const TrackSamples& samples;
    std::size_t length = samples.FrameCount();

    float At(std::size_t frame, std::size_t channel) const { return samples.At(frame, channel); }
    void AddRun(std::size_t frame, std::size_t count, float* into, float gain) const {
        // Folds the 16-bit full scale into the gain, so each sample needs a single multiplication.
        const float scale = gain / TrackSamples::fullScale;
        while (count > 0) {
            const std::span<const std::int16_t> page = samples.PageFrom(frame);
            // A run stops at the end of the page or of the request, whichever comes first. For 100
            // frames with 30 left in the page, it adds 30, then goes on with 70 from the next
            // page.
            const std::size_t run = std::min(count, page.size() / audioChannels);
            for (std::size_t i = 0; i < run * audioChannels; ++i) {
                into[i] += static_cast<float>(page[i]) * scale;
            }
            into += run * audioChannels;
            frame += run;
            count -= run;
        }
    }
};

}  // namespace

// WalkVoice splits the block into runs and calls mixRun with the first output frame, the frame
// count and the clip position of each. The reader type is fixed at compile time, so both sample
// formats share this code without a choice per sample.
template <class Reader>
void AudioSource::MixFrom(const Reader& reader, Voice& voice, float* out, std::size_t frames,
                          double rate, float gain, bool looping) {
    const std::size_t length = reader.length;
    const double end = static_cast<double>(length);
    const auto mixRun = [&](std::size_t first, std::size_t count, double base) {
        float* into = out + first * audioChannels;
        // Rate 1 alone is not enough: a voice left between two frames by an earlier pitch keeps
        // its fraction and still has to be interpolated.
        if (rate == 1.0 && base == std::floor(base)) {
            reader.AddRun(static_cast<std::size_t>(base), count, into, gain);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            // Computed from the start of the run rather than summed up, so rounding errors do not
            // build up frame by frame.
            const double position = base + static_cast<double>(i) * rate;
            const auto at = static_cast<std::size_t>(position);
            const float fraction = static_cast<float>(position - static_cast<double>(at));
            // The frame after the last is the first again when looping, else silence.
            const std::size_t next = at + 1 < length ? at + 1 : (looping ? 0 : length);
            for (std::size_t channel = 0; channel < audioChannels; ++channel) {
                const float here = reader.At(at, channel);
                const float there = next < length ? reader.At(next, channel) : 0.0f;
                // At position 2.25 this gives three quarters of frame 2 plus one quarter of frame
                // 3.
                into[i * audioChannels + channel] += (here + (there - here) * fraction) * gain;
            }
        }
    };
    voice.position = WalkVoice(voice.position, end, rate, looping, frames, mixRun);
    // Resetting the voice clears its clip, which is what marks it as free for IsPlaying and
    // PlayOneShot.
    if (voice.position >= end) {
        voice = Voice{};
    }
}

// The pointer is still set when the source is destroyed without OnDisable, and the audio system
// must not keep a source that is gone.
AudioSource::~AudioSource() {
    if (system) {
        system->Unregister(*this);
    }
}

void AudioSource::SetOutput(AudioMixer* mixer, std::string_view group) {
    AudioMixerGroupRef route{mixer, std::string(group)};
    // Looked up before any member changes, so a throw for an unknown group leaves the old route in
    // place.
    groupIndex = route.GroupIndex();
    output = std::move(route);
}

void AudioSource::Play() {
    // A null clip counts as ready, and the voice made from it is a free one, which is how Play
    // without a clip stops the main voice. Without an audio system the clip is prepared on the
    // spot.
    const bool ready = !clip || (system ? clip->PrepareToPlay(*system) : (clip->Prepare(), true));
    if (ready) {
        main = Voice{clip, 0.0, 1.0f, 0};
        waiting = nullptr;
    } else {
        waiting = clip;
    }
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        throw std::invalid_argument("PlayOneShot: " + Description() + " was given no clip");
    }
    // Uses Prepare rather than PrepareToPlay, as a one-shot has no waiting state.
    oneShot->Prepare();
    // Takes the first free voice, else the one with the lowest order. With orders 1 to 8 all
    // sounding, the next one-shot replaces order 1 and gets 9.
    Voice* slot = &oneShots.front();
    for (Voice& voice : oneShots) {
        if (!voice.clip) {
            slot = &voice;
            break;
        }
        if (voice.order < slot->order) {
            slot = &voice;
        }
    }
    *slot = Voice{oneShot, 0.0, volumeScale, ++plays};
}

void AudioSource::Stop() {
    main = Voice{};
    // Without this, a clip still being made would start by itself in a later Mix or Advance.
    waiting = nullptr;
    oneShots.fill(Voice{});
}

bool AudioSource::IsPlaying() const {
    return main.clip || waiting ||
           std::any_of(oneShots.begin(), oneShots.end(),
                       [](const Voice& voice) { return voice.clip != nullptr; });
}

// A null argument matches any free voice, and also a source with nothing waiting.
bool AudioSource::Uses(const AudioClip* used) const {
    return main.clip == used || waiting == used ||
           std::any_of(oneShots.begin(), oneShots.end(),
                       [&](const Voice& voice) { return voice.clip == used; });
}

void AudioSource::StartWaitingClip() {
    // A frame count above 0 is the sign that the samples have been made.
    if (waiting && waiting->FrameCount() > 0) {
        main = Voice{waiting, 0.0, 1.0f, 0};
        waiting = nullptr;
    }
}

double AudioSource::Time() const {
    // Counts clip frames, not elapsed time: position 24000 is 0.5 seconds at any pitch.
    return main.clip ? main.position / audioSampleRate : 0.0;
}

void AudioSource::Describe(Fields& fields) {
    fields.Add("clip", clip);
    fields.Add("loop", loop);
    fields.Add("pitch", pitch);
    fields.Add("volume", volume);
    fields.Add("output", output);
    // The route is kept by name and by index, so the index is looked up again whenever the fields
    // have been gone through.
    groupIndex = output.GroupIndex();
}

void AudioSource::OnEnable() {
    system = &GetServices().audio;
    system->Register(*this);
}

void AudioSource::OnDisable() {
    Stop();
    if (system) {
        system->Unregister(*this);
        system = nullptr;
    }
}

double AudioSource::Rate() const {
    return std::isfinite(pitch) ? std::max(0.0f, pitch) : 0.0f;
}

void AudioSource::Mix(float* out, std::size_t frames) {
    StartWaitingClip();
    const double rate = Rate();
    // The finite test comes first because clamp would let NaN through into the mix.
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (main.clip) {
        MixVoice(main, out, frames, rate, level, loop);
    }
    for (Voice& voice : oneShots) {
        if (voice.clip) {
            // The scale multiplies the clamped volume and is not clamped itself: volume 0.5 with
            // scale 0.5 gives 0.25.
            MixVoice(voice, out, frames, rate, level * voice.volumeScale, false);
        }
    }
}

// Takes the same walk as MixFrom with a callback that does nothing, so loops, ends and freed
// voices fall where they would have if mixed.
void AudioSource::Advance(std::size_t frames) {
    StartWaitingClip();
    const double rate = Rate();
    const auto advance = [&](Voice& voice, bool looping) {
        const double end = static_cast<double>(voice.clip->FrameCount());
        voice.position = WalkVoice(voice.position, end, rate, looping, frames,
                                   [](std::size_t, std::size_t, double) {});
        if (voice.position >= end) {
            voice = Voice{};
        }
    };
    if (main.clip) {
        advance(main, loop);
    }
    for (Voice& voice : oneShots) {
        if (voice.clip) {
            advance(voice, false);
        }
    }
}

void AudioSource::MixVoice(Voice& voice, float* out, std::size_t frames, double rate, float gain,
                           bool looping) {
    const ClipFrames clipFrames = voice.clip->FramesToMix();
    // A non-null pages pointer selects the 16-bit reader; the float pointer and count are used
    // only without it.
    if (clipFrames.pages) {
        MixFrom(PageReader{*clipFrames.pages}, voice, out, frames, rate, gain, looping);
    } else {
        MixFrom(FloatReader{clipFrames.floats, clipFrames.count}, voice, out, frames, rate, gain,
                looping);
    }
}

}  // namespace engine
