// The music synthesizer: the time to make each dance's track, which the game spends
// when the dance is first chosen; and the cost of mixing a second of the music, the
// two-bar groove the dances had before against the track of the same dance now,
// with the effects playing over it, through the game's mixer with its low-pass
// moving and the boost's pitch on the music.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/BeatLoopClip.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SynthSound.h"
#include "engine/audio/TrackSynth.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr double frame = 1.0 / 60;
constexpr int framesPerSecond = 60;

/// An engine reading the game's data folder.
struct GameData {
    GameData() {
        engine::RegisterAudioTypes(types);
        engine.Assets().SetSource(
            std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, types));
    }

    engine::TypeRegistry types;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

void SynthesizeTrack(benchmark::State& state) {
    GameData data;
    const std::string name = "MusicDance" + std::to_string(state.range(0));
    const auto& track = data.engine.Assets().Load<engine::MusicTrack>(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::SynthesizeTrack(track).FrameCount());
    }
    state.SetLabel(name + ", " + std::to_string(track.parts.size()) + " parts, " +
                   std::to_string(track.bars) + " bars");
}
BENCHMARK(SynthesizeTrack)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

/// The dances' music before: the groove of the dance at 120 beats a minute.
engine::BeatLoopClip Groove() {
    engine::BeatLoopClip groove;
    groove.tempo = 120;
    groove.bars = 2;
    groove.rootFrequency = 65.41f;
    groove.Prepare();
    return groove;
}

void MixMusic(benchmark::State& state) {
    GameData data;
    engine::AudioClip* music = nullptr;
    engine::BeatLoopClip groove;
    if (state.range(0) == 0) {
        groove = Groove();
        music = &groove;
        state.SetLabel("the two-bar groove before");
    } else {
        music = &data.engine.Assets().Load<engine::MusicTrack>("MusicDance6");
        state.SetLabel("the track now");
    }
    auto& mixer = data.engine.Assets().Load<engine::AudioMixer>("MainMixer");
    engine::Engine& engine = data.engine;
    engine.Scenes().Register("Stage", "scenes/Stage.json", [](engine::Scene& scene) {
        scene.AddRoot(std::make_unique<engine::SceneObject>("Speakers"));
    });
    engine.Scenes().LoadScene("Stage");
    engine::SceneObject& speakers = *engine.Scenes().GetActiveScene()->Find("Speakers");
    auto& musicSource = speakers.AddComponent<engine::AudioSource>();
    musicSource.SetOutput(&mixer, "Music");
    musicSource.clip = music;
    musicSource.loop = true;
    musicSource.pitch = 1.25f;
    musicSource.Play();
    auto& effects = speakers.AddComponent<engine::AudioSource>();
    effects.SetOutput(&mixer, "Sound");
    engine::AudioClip* sounds[] = {&engine.Assets().Load<engine::SynthSound>("Collect"),
                                   &engine.Assets().Load<engine::SynthSound>("Put"),
                                   &engine.Assets().Load<engine::SynthSound>("Throw")};
    engine::AudioSystem& audio = engine.Audio();
    audio.Step(frame);
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < framesPerSecond; ++i, ++step) {
            const int phase = step % 120;
            mixer.SetFloat(
                "MusicLowpass",
                100.0f + 4900.0f * static_cast<float>(phase < 60 ? phase : 120 - phase) / 60.0f);
            if (step % 15 == 0) {
                effects.PlayOneShot(sounds[(step / 15) % 3]);
            }
            audio.Step(frame);
        }
    }
    // Seconds of CPU per second of audio.
    state.counters["cpu/audio"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
