// A long headless game on a real store file, as fast as the machine runs it: a bot that
// presses every upgrade it can afford and buys the next dance each second, the game
// quit and started again on the same store now and then. Every simulated hour it prints
// resident memory, the store's -wal size, the open files and the frame time; at the end
// it checks that none of them grew.
//   danceclub_soak HOURS [RESTART_EVERY_MINUTES [FRAMES_PER_SECOND]]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/sqlite/OpenPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/FrameworkTypes.h"
#include "framework/core/MainManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "game/GameTypes.h"
#include "game/floor/AreaController.h"
#include "game/floor/Level.h"
#include "tests/support/ClubBot.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSecondsPerHour = 3600;
const char* const kUpgradeButtons[] = {"AreaButton", "MergeButton", "BuyDancerButton",
                                       "IncomeButton"};

struct Sample {
    int hour = 0;
    double residentMb = 0;
    double walKb = 0;
    int openFiles = 0;
    double frameMeanMs = 0;
    double frameMaxMs = 0;
    float money = 0;
    int area = 0;
};

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

int OpenFiles() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count - 1;  // the iterator's own descriptor
}

/// One run of the game on the store at `path`, from start-up to its orderly end.
class Run {
  public:
    Run(const engine::TypeRegistry& types, const fs::path& store, int framesPerSecond)
        : framesPerSecond(framesPerSecond), engine(engine::OpenPreferenceStore(store.string())) {
        auto source = std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, types);
        engine::DataLoader& loader = *source;
        engine.Assets().SetSource(std::move(source));
        loader.RegisterScenes(engine.Scenes(), engine.Assets());
        engine.Scenes().LoadScene("EmptyScene");
        Frames(90);
        // The start screen waits for a tap.
        engine.Ui().Pointer().Press({360, 900});
        engine.Ui().Pointer().Release({360, 900});
        Frame();
    }
    ~Run() { engine.Quit(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    /// One second of game time: the presses, then the rest of the second's frames.
    void PlaySecond() {
        int used = 0;
        for (const char* name : kUpgradeButtons) {
            used += Click(name) ? 1 : 0;
        }
        const std::string dance = test_support::NextLockedDance(engine);
        if (!dance.empty() && Click("DancesTab")) {
            ++used;
            used += Click(dance) ? 1 : 0;
            used += Click("UpgradesTab") ? 1 : 0;
        }
        Frames(framesPerSecond - used);
    }

    float Money() {
        return VX::Managers::MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount;
    }
    /// The area level as the player counts it, from 1.
    int Area() { return Level::Active(engine).Areas().AreaLevel() + 1; }

    double frameSeconds = 0;
    double slowestFrame = 0;
    long frames = 0;

  private:
    bool Click(const std::string& name) {
        if (!test_support::PressIfPressable(engine, name)) {
            return false;
        }
        Frame();
        return true;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    void Frame() {
        const Clock::time_point start = Clock::now();
        engine.Step(1.0 / framesPerSecond);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        frameSeconds += seconds;
        slowestFrame = std::max(slowestFrame, seconds);
        ++frames;
    }

    const int framesPerSecond;
    engine::Engine engine;
};

bool Flat(const std::vector<Sample>& samples) {
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    bool flat = true;
    const auto check = [&](bool holds, const char* what) {
        if (!holds) {
            std::printf("NOT FLAT: %s\n", what);
            flat = false;
        }
    };
    double largestWal = 0;
    for (const Sample& sample : samples) {
        largestWal = std::max(largestWal, sample.walKb);
    }
    if (samples.size() > 1) {
        check(last.residentMb <= first.residentMb * 1.05, "resident memory grew by more than 5%");
        check(last.frameMeanMs <= first.frameMeanMs * 1.5, "frames got slower");
    }
    check(last.openFiles <= first.openFiles, "open files grew");
    // The store checkpoints its -wal; it never holds more than a few megabytes.
    check(largestWal <= 8 * 1024, "the -wal grew past 8 MB");
    return flat;
}

}  // namespace

int main(int argc, char** argv) {
    const int hours = argc > 1 ? std::atoi(argv[1]) : 24;
    const int restartEvery = argc > 2 ? std::atoi(argv[2]) : 360;
    const int framesPerSecond = argc > 3 ? std::atoi(argv[3]) : 60;
    if (hours < 1 || restartEvery < 1 || framesPerSecond < 10 || framesPerSecond > 1000) {
        std::fprintf(stderr,
                     "usage: danceclub_soak HOURS [RESTART_EVERY_MINUTES [FRAMES_PER_SECOND]]\n");
        return 2;
    }
    // Errors are shown as they happen; nothing keeps the lines, which would grow with the run.
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::TypeRegistry types;
    VX::RegisterFrameworkTypes(types);
    Game::RegisterGameTypes(types);
    const test_support::ScratchFolder folder("danceclub-soak");
    const fs::path store = folder / "prefs.sqlite3";
    fs::path wal = store;
    wal += "-wal";

    std::printf(
        "hour  resident MB  -wal KB  open files  frame mean ms  frame max ms      money  area\n");
    std::vector<Sample> samples;
    auto run = std::make_unique<Run>(types, store, framesPerSecond);
    int restarts = 0;
    for (int hour = 1; hour <= hours; ++hour) {
        double frameSeconds = 0;
        double slowestFrame = 0;
        long frames = 0;
        for (int second = 0; second < kSecondsPerHour; ++second) {
            const long minute = ((hour - 1) * kSecondsPerHour + second) / 60;
            if (second % 60 == 0 && minute > 0 && minute % restartEvery == 0) {
                frameSeconds += run->frameSeconds;
                slowestFrame = std::max(slowestFrame, run->slowestFrame);
                frames += run->frames;
                run.reset();
                run = std::make_unique<Run>(types, store, framesPerSecond);
                ++restarts;
            }
            run->PlaySecond();
        }
        frameSeconds += run->frameSeconds;
        slowestFrame = std::max(slowestFrame, run->slowestFrame);
        frames += run->frames;
        run->frameSeconds = 0;
        run->slowestFrame = 0;
        run->frames = 0;
        std::error_code noWal;
        const std::uintmax_t walBytes = fs::file_size(wal, noWal);
        Sample sample{hour,
                      ResidentMb(),
                      noWal ? 0.0 : static_cast<double>(walBytes) / 1024.0,
                      OpenFiles(),
                      1e3 * frameSeconds / static_cast<double>(frames),
                      1e3 * slowestFrame,
                      run->Money(),
                      run->Area()};
        std::printf("%4d  %11.1f  %7.0f  %10d  %13.3f  %12.3f  %9.3g  %4d\n", sample.hour,
                    sample.residentMb, sample.walKb, sample.openFiles, sample.frameMeanMs,
                    sample.frameMaxMs, sample.money, sample.area);
        std::fflush(stdout);
        samples.push_back(sample);
    }
    run.reset();
    const std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
    std::printf("%d restarts; log: %zu errors, %zu warnings\n", restarts, errors,
                engine::Log::Count(engine::LogLevel::Warning));
    const bool flat = Flat(samples);
    std::printf("%s\n", flat ? "flat" : "not flat");
    return flat && errors == 0 ? 0 : 1;
}
