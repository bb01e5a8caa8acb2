// A component that plays clips: one main voice (Play, looping or not) and a fixed
// set of one-shot voices that overlap it and each other, all sent to one mixer
// group. It is mixed by the engine's audio system while it is enabled and active.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioMixerGroupRef.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSystem;

class AudioSource : public Component {
  public:
    /// One-shots that sound at once; a further one takes the voice of the oldest.
    static constexpr std::size_t oneShotVoices = 8;

    /// What Play() plays; changing it while playing takes effect at the next Play().
    AudioClip* clip = nullptr;
    /// The main voice starts over at the clip's end instead of stopping. One-shots never loop.
    bool loop = false;
    /// Playback rate of every voice of the source: 2 plays twice as fast, an octave higher.
    /// Negative or not finite counts as 0 (held still).
    float pitch = 1.0f;
    /// Linear, 0 ... 1 (clamped when mixed), for every voice of the source.
    float volume = 1.0f;

    ~AudioSource() override;

    /// Routes the source to the mixer's group; a null mixer sends it straight to the output.
    /// Throws std::invalid_argument when the mixer has no such group.
    void SetOutput(AudioMixer* mixer, std::string_view group);
    const AudioMixerGroupRef& Output() const { return output; }

    /// Prepares `clip` and starts it from its beginning on the main voice; without a clip the
    /// main voice stops. A clip the audio system is still making starts once it is made, and
    /// until then the main voice plays on what it played.
    void Play();
    /// Prepares `oneShot` and plays it once from its beginning at `volumeScale` x volume, over
    /// whatever plays. Throws std::invalid_argument for a null clip.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    /// Stops the main voice and every one-shot.
    void Stop();
    /// Some voice of the source is sounding, or a clip Play started is on its way.
    bool IsPlaying() const;
    /// `clip` is on a voice of the source, or on its way to the main voice; only its address
    /// is compared.
    bool Uses(const AudioClip* clip) const;
    /// Seconds into the main voice's clip; 0 while the main voice is stopped.
    double Time() const;

    /// Fields "clip", "loop", "pitch", "volume" and "output".
    void Describe(Fields& fields) override;
    void OnEnable() override;
    /// Stops every voice: a disabled source is silent and starts from the beginning again.
    void OnDisable() override;

  private:
    friend class AudioSystem;

    struct Voice {
        /// Null: the voice is free.
        const AudioClip* clip = nullptr;
        /// Frames into the clip, with the fraction the pitch leaves.
        double position = 0;
        float volumeScale = 1.0f;
        /// When it was started, to find the oldest one-shot.
        std::uint64_t order = 0;
    };

    /// Moves the clip Play is waiting for onto the main voice once it is made.
    void StartWaitingClip();
    /// Adds `frames` frames of every voice into `out`.
    void Mix(float* out, std::size_t frames);
    /// Moves every voice on by `frames` frames exactly as Mix would, reading no sample.
    void Advance(std::size_t frames);
    /// The playback rate the pitch stands for: at least 0, and 0 when it is not finite.
    double Rate() const;
    /// Adds one voice; frees it when it reaches its end without looping.
    static void MixVoice(Voice& voice, float* out, std::size_t frames, double rate, float gain,
                         bool looping);
    /// MixVoice over the clip's frames as `reader` reads them.
    template <class Reader>
    static void MixFrom(const Reader& reader, Voice& voice, float* out, std::size_t frames,
                        double rate, float gain, bool looping);

    AudioMixerGroupRef output;
    std::size_t groupIndex = 0;
    Voice main;
    /// What Play started before the audio system had made it; null when nothing waits.
    const AudioClip* waiting = nullptr;
    std::array<Voice, oneShotVoices> oneShots;
    std::uint64_t plays = 0;
    /// Set between OnEnable and OnDisable.
    AudioSystem* system = nullptr;
};

}  // namespace engine
