// Shared by the audio tests: an engine with one loaded scene to put sources on, a
// mixer laid out as the game's (Master, Sound, Music with a low-pass), clips made
// in code, and measurements of what the null output was given.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/ToneSynth.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

namespace audio_test {

inline constexpr double frame = 1.0 / 60.0;

inline engine::AudioMixer GameLayoutMixer() {
    using engine::MixerControl;
    return engine::AudioMixer(
        "TestMixer",
        {
            {"Master", "", 0.0f, std::nullopt},
            {"Sound", "Master", 0.0f, std::nullopt},
            {"Music", "Master", 0.0f,
             engine::LowPassSettings{5000.0f, engine::LowPassFilter::flatResonance}},
        },
        {
            {"SoundVolume", "Sound", MixerControl::Volume},
            {"MusicVolume", "Music", MixerControl::Volume},
            {"MusicLowpass", "Music", MixerControl::LowpassCutoff},
        });
}

/// Every sample of both channels `value`: a level that is easy to read back.
inline engine::AudioClip ConstantClip(float value, double seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * engine::audioSampleRate));
    return engine::AudioClip("Constant", std::vector<float>(frames * engine::audioChannels, value));
}

/// Frame i holds i / 48000 on both channels: a sample read back says where the voice was.
inline engine::AudioClip RampClip(double seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * engine::audioSampleRate));
    std::vector<float> samples(frames * engine::audioChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float at = static_cast<float>(i) / engine::audioSampleRate;
        samples[i * 2] = at;
        samples[i * 2 + 1] = at;
    }
    return engine::AudioClip("Ramp", std::move(samples));
}

inline engine::AudioClip SineClip(float frequency, float seconds, float volume = 1.0f) {
    engine::Tone tone;
    tone.startFrequency = frequency;
    tone.endFrequency = frequency;
    tone.duration = seconds;
    tone.volume = volume;
    return engine::AudioClip("Sine", engine::SynthesizeTone(tone));
}

/// Root mean square of the left channel.
inline double Rms(std::span<const float> block) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < block.size(); i += engine::audioChannels) {
        sum += double{block[i]} * block[i];
        ++count;
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

inline double Peak(std::span<const float> block) {
    double peak = 0;
    for (float sample : block) {
        peak = std::max(peak, double{std::abs(sample)});
    }
    return peak;
}

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        engine::Log::SetEchoToStderr(false);
        engine.Scenes().Register("Stage", "scenes/Stage.json", [](engine::Scene& scene) {
            scene.AddRoot(std::make_unique<engine::SceneObject>("Speaker"));
        });
        engine.Scenes().LoadScene("Stage");
    }
    ~AudioTest() override { engine::Log::SetEchoToStderr(true); }

    engine::SceneObject& Speaker() { return *engine.Scenes().GetActiveScene()->Find("Speaker"); }

    /// A source on the speaker, routed to the mixer's group (none: straight to the output).
    engine::AudioSource& AddSource(const std::string& group = "") {
        auto& source = Speaker().AddComponent<engine::AudioSource>();
        source.SetOutput(group.empty() ? nullptr : &mixer, group);
        return source;
    }

    engine::NullAudioOutput& Output() {
        return dynamic_cast<engine::NullAudioOutput&>(engine.Audio().Output());
    }
    std::span<const float> Block() { return Output().LastBlock(); }
    /// Left channel of frame `index` of the last block.
    float Left(std::size_t index) { return Block()[index * engine::audioChannels]; }

    /// Frames of 1/60 s until `seconds` of real time have gone by.
    void Run(double seconds) {
        const auto frames = static_cast<int>(std::lround(seconds / frame));
        for (int i = 0; i < frames; ++i) {
            engine.Step(frame);
        }
    }

    // Before the engine: the sources routed to it go with the engine's scenes.
    engine::AudioMixer mixer = GameLayoutMixer();
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

}  // namespace audio_test
