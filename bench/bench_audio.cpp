// One second of audio mixed from looping sources spread over the game's mixer
// groups (the low-passed music group among them, its cut-off moving every frame as
// a ramp moves it), reported as CPU time per second of audio.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Times the mixing of 60 frames of sound for a given number of looping sources. MixOneSecond
// builds a mixer and six synthesised clips, puts all sources on one scene object and then steps
// the audio system directly instead of the whole engine. The sources point at the mixer and the
// clips, which are declared before the engine and so are destroyed after it.
constexpr double frame = 1.0 / 60;
constexpr int framesPerSecond = 60;

engine::AudioMixer GameMixer() {
    using engine::MixerControl;
    // Each group names its parent, and Master has none. The last entry exposes the Music group's
    // cut-off under the name that SetFloat uses in the timed loop.
    return engine::AudioMixer("Bench",
                              {{"Master", "", 0.0f, std::nullopt},
                               {"Sound", "Master", -3.0f, std::nullopt},
                               {"Music", "Master", -6.0f, engine::LowPassSettings{}}},
                              {{"MusicLowpass", "Music", MixerControl::LowpassCutoff}});
}

std::vector<engine::AudioClip> Clips() {
    std::vector<engine::AudioClip> clips;
    const engine::Waveform waveforms[] = {engine::Waveform::Sine, engine::Waveform::Triangle,
                                          engine::Waveform::Square};
    // Clip 0 glides from 110 to 165 Hz in 0.4 s, clip 5 from 660 to 990 Hz in 1.15 s. As the
    // lengths differ, the loops do not all wrap at once.
    for (int i = 0; i < 6; ++i) {
        engine::Tone tone;
        tone.waveform = waveforms[i % 3];
        tone.startFrequency = 110.0f * static_cast<float>(i + 1);
        tone.endFrequency = tone.startFrequency * 1.5f;
        tone.duration = 0.4f + 0.15f * static_cast<float>(i);
        tone.volume = 0.05f;
        clips.emplace_back("Clip", engine::SynthesizeTone(tone));
    }
    return clips;
}

void MixOneSecond(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::AudioMixer mixer = GameMixer();
    std::vector<engine::AudioClip> clips = Clips();
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    engine.Scenes().Register("Stage", "scenes/Stage.json", [](engine::Scene& scene) {
        scene.AddRoot(std::make_unique<engine::SceneObject>("Speakers"));
    });
    engine.Scenes().LoadScene("Stage");
    engine::SceneObject& speakers = *engine.Scenes().GetActiveScene()->Find("Speakers");
    const char* groups[] = {"Music", "Sound", "Master"};
    for (int i = 0; i < count; ++i) {
        auto& source = speakers.AddComponent<engine::AudioSource>();
        // Groups repeat every 3 sources and clips every 6, so a clip stays with one group: the
        // sine clips 0 and 3 go to Music, the triangles to Sound, the squares to Master.
        source.SetOutput(&mixer, groups[i % 3]);
        source.clip = &clips[static_cast<std::size_t>(i) % clips.size()];
        source.loop = true;
        // Thirteen pitches from 0.8 to 1.16; a pairing of clip and pitch comes back only after 78
        // sources.
        source.pitch = 0.8f + 0.03f * static_cast<float>(i % 13);
        source.Play();
    }
    engine::AudioSystem& audio = engine.Audio();
    // One step ahead of the timing keeps what the first step sets up out of the results.
    audio.Step(frame);
    std::size_t allocations = 0;
    int step = 0;
    for (auto _ : state) {
        const test_support::AllocationCounter counter;
        for (int i = 0; i < framesPerSecond; ++i, ++step) {
            // A low-pass ramp's path: 100 Hz to 5 kHz and back every two seconds.
            const int phase = step % 120;
            // Phase 30 gives 100 + 4900 * 30 / 60 = 2550 Hz, phase 60 the peak of 5000 Hz. As
            // `step` runs on across iterations, one iteration sweeps up and the next down.
            mixer.SetFloat(
                "MusicLowpass",
                100.0f + 4900.0f * static_cast<float>(phase < 60 ? phase : 120 - phase) / 60.0f);
            audio.Step(frame);
        }
        allocations += counter.Count();
    }
    // Seconds of CPU per second of audio: 0.02 is 2% of one core.
    state.counters["cpu/audio"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Averaged over iterations, each being one second of audio, hence the name.
    state.counters["allocs/s"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["sources"] = count;
}
BENCHMARK(MixOneSecond)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
