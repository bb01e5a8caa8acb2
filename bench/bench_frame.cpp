// One headless frame of play on the real data: a fresh floor with one dancer, the
// fifth area full of top-level dancers with the whole crowd and the boost held by
// quick taps, the same with ten and a hundred times as many dancers; the frame with
// its sound mixed for a recording and with every sound off; one press on the UI; the
// world drawn for it, and the whole frame of it rasterized in software, still and in
// play, beside SDL's own rectangle fill of as many pixels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/AllocationCount.h"
#include "bench/RealGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Painter.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UserInterface.h"
#include "game/economy/TapTapController.h"
#include "game/floor/Area.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/Level.h"

namespace {

constexpr double frame = 1.0 / 60.0;
/// Frames between two presses: four a second keep the boost on.
constexpr int framesPerTap = 15;

/// The game booted on a store that holds `dancers` top-level dancers (a fresh store for one),
/// started by a tap and run until the crowd and the labels are in their steady state.
class Club {
  public:
    explicit Club(int count) : dancers(count) {
        if (dancers > 1) {
            engine.Preferences().SetInt("Arealvl", Game::AreaController::topAreaLevel);
            for (int point = 0; point < dancers; ++point) {
                engine.Preferences().SetInt(Game::DancerPoint::LevelKey(point),
                                            Game::Dancer::topLevel);
            }
        }
        game.Start();
        Run(90);
        Game::Area& area = *Level::Active(engine).Areas().ActiveArea();
        if (dancers > static_cast<int>(area.DancerPoses().size())) {
            Enlarge(area, dancers);
        }
        Tap();
        Run(180);
    }

    /// One frame of play; every framesPerTap frames it carries a press.
    void Frame() {
        if (dancers > 1 && ++sinceTap == framesPerTap) {
            sinceTap = 0;
            Press();
        }
        engine.Step(frame);
    }

    engine::Engine& Game() { return engine; }
    /// Every sound source of the club switched off: the audio system has nothing to do.
    void SilenceAudio() {
        for (engine::AudioSource* source : engine.FindAll<engine::AudioSource>(false)) {
            source->SetEnabled(false);
        }
    }
    /// A press and release at the centre of the screen, dispatched as a frame would.
    void PressOnce() {
        Press();
        engine.Ui().Dispatch();
    }
    int DancerCount() { return static_cast<int>(Level::Active(engine).Dancers().Dancers().size()); }
    bool Boosted() {
        return Level::Active(engine)
            .GetObject()
            .GetComponentInChildren<Game::TapTapController>()
            ->DoubleActive();
    }

  private:
    /// More points behind the area's last row, ten to a row, then the area set up again so
    /// that each new point gets its stored dancer.
    void Enlarge(Game::Area& area, int points) {
        engine::SceneObject& holder = *area.GetObject().Find("Points");
        for (int point = static_cast<int>(area.DancerPoses().size()); point < points; ++point) {
            auto object = std::make_unique<engine::SceneObject>("Point" + std::to_string(point));
            object->GetTransform().SetLocalPosition(
                {1.2f * static_cast<float>(point % 10) - 5.4f, 0.0f,
                 -6.0f - 1.2f * static_cast<float>(point / 10)});
            object->AddComponent<Game::DancerPoint>();
            holder.AddChild(std::move(object));
        }
        area.Initialize(Game::AreaController::topAreaLevel,
                        Level::Active(engine).Dancers().Placer());
    }

    void Press() {
        engine.Ui().Pointer().Press({360, 640});
        engine.Ui().Pointer().Release({360, 640});
    }
    void Tap() {
        Press();
        engine.Step(frame);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }

    bench::RealGame game;
    engine::Engine& engine = game.engine;
    int dancers = 1;
    int sinceTap = 0;
};

void HeadlessFrame(benchmark::State& state) {
    Club club(static_cast<int>(state.range(0)));
    const AllocationCount allocations(state);
    for (auto _ : state) {
        club.Frame();
    }
    state.counters["dancers"] = club.DancerCount();
    state.counters["boost"] = club.Boosted() ? 1 : 0;
}
BENCHMARK(HeadlessFrame)->Arg(1)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// The headless frame as it was before nobody-hears-it skipped the mixing: the sound mixed
/// into an output that keeps it, as a test or a recording reads it.
void HeadlessFrameRecorded(benchmark::State& state) {
    Club club(static_cast<int>(state.range(0)));
    club.Game().Audio().SetOutput(std::make_unique<engine::NullAudioOutput>());
    for (auto _ : state) {
        club.Frame();
    }
    state.counters["dancers"] = club.DancerCount();
}
BENCHMARK(HeadlessFrameRecorded)->Arg(20)->Unit(benchmark::kMicrosecond);

/// The headless frame with every sound source off, the bound of what audio may add.
void HeadlessFrameAudioOff(benchmark::State& state) {
    Club club(static_cast<int>(state.range(0)));
    club.SilenceAudio();
    for (auto _ : state) {
        club.Frame();
    }
    state.counters["dancers"] = club.DancerCount();
}
BENCHMARK(HeadlessFrameAudioOff)->Arg(20)->Unit(benchmark::kMicrosecond);

/// One press and release on the club's UI, the hit tests and the handlers they reach.
void Press(benchmark::State& state) {
    Club club(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        club.PressOnce();
    }
    state.counters["dancers"] = club.DancerCount();
}
BENCHMARK(Press)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// Counts what one drawing of the world asks for, and paints nothing.
class CountingPainter : public engine::Painter {
  public:
    glm::ivec2 Size() const override { return {720, 1280}; }
    void Clear(const glm::vec4&) override {
        vertices = 0;
        texts = 0;
    }
    void FillTriangles(std::span<const engine::PaintVertex> drawn) override {
        vertices += drawn.size();
    }
    void DrawText(std::string_view, const engine::Rect&, int, engine::FontStyle,
                  engine::TextAlignment, const glm::vec4&) override {
        ++texts;
    }

    std::size_t vertices = 0;
    std::size_t texts = 0;
};

/// The world of the busiest club drawn once per iteration, the game stepped in between.
void WorldDraw(benchmark::State& state) {
    Club club(static_cast<int>(state.range(0)));
    CountingPainter painter;
    engine::WorldRenderer renderer;
    renderer.Draw(club.Game(), painter);
    std::size_t vertices = 0;
    std::size_t texts = 0;
    {
        const AllocationCount allocations(state);
        for (auto _ : state) {
            painter.Clear({});
            renderer.Draw(club.Game(), painter);
            vertices = painter.vertices;
            texts = painter.texts;
        }
    }
    state.counters["dancers"] = club.DancerCount();
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(WorldDraw)->Arg(20)->Unit(benchmark::kMicrosecond);

/// The whole 720 x 1280 frame of the busiest club (background, world, UI) drawn by the
/// software rasterizer, as a window without an accelerated renderer shows it; in `play` the
/// game steps between the frames (not timed), so the floor's light waves and the
/// background's blend change what is drawn, as in a window, else the same moment is drawn
/// again and again.
void DrawSoftwareFrames(benchmark::State& state, bool play) {
    Club club(static_cast<int>(state.range(0)));
    engine::OffscreenSurface surface(glm::ivec2(club.Game().Ui().GetScreen().Size()));
    engine::FrameRenderer renderer;
    // The first frame renders and caches the texts, the second keeps a still bottom layer.
    renderer.Draw(club.Game(), surface.GetPainter());
    renderer.Draw(club.Game(), surface.GetPainter());
    const std::uint64_t copies = renderer.SlowLayer().Copies();
    {
        // The steps of play allocate on their own, so only still frames are counted.
        std::optional<AllocationCount> allocations;
        if (!play) {
            allocations.emplace(state);
        }
        for (auto _ : state) {
            if (play) {
                state.PauseTiming();
                club.Frame();
                state.ResumeTiming();
            }
            renderer.Draw(club.Game(), surface.GetPainter());
            benchmark::DoNotOptimize(surface.PixelAt(0, 0));
        }
    }
    state.counters["dancers"] = club.DancerCount();
    state.counters["layerCopies"] =
        benchmark::Counter(static_cast<double>(renderer.SlowLayer().Copies() - copies),
                           benchmark::Counter::kAvgIterations);
}

void SoftwareFrame(benchmark::State& state) {
    DrawSoftwareFrames(state, false);
}
BENCHMARK(SoftwareFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void SoftwarePlayFrame(benchmark::State& state) {
    DrawSoftwareFrames(state, true);
}
BENCHMARK(SoftwarePlayFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

/// What the software frame is measured against: SDL_FillRect over five 720 x 1280 screens
/// of pixels, about what the busiest club's frame covers once its overdraw is counted.
void SdlFillRectFiveScreens(benchmark::State& state) {
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!screen) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Uint32 color = 0xFF102030u;
    for (auto _ : state) {
        for (int fill = 0; fill < 5; ++fill) {
            SDL_FillRect(screen, nullptr, color++);
        }
        benchmark::DoNotOptimize(screen->pixels);
    }
    SDL_FreeSurface(screen);
}
BENCHMARK(SdlFillRectFiveScreens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
