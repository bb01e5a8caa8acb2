// The program in a window on an Xvfb display of the test's own, its sound written by
// SDL's disk driver: the dance music plays once the level starts and stops with the
// music switch; broken data ends the run before a window opens; closing the window
// ends the run the orderly way; a hidden window only wakes now and then.
#include <gmock/gmock.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "DanceclubProcess.h"
#include "app/Boot.h"
#include "app/sdl/FrameLoop.h"
#include "app/sdl/Game.h"
#include "app/sdl/Signals.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/Window.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "tests/support/VirtualDisplay.h"

namespace e2e {
namespace {

// Runs the game on a virtual X display in two ways. Some tests start the program as a child
// process and judge it by its exit status, error output, recorded sound and files. The others run
// the game's code inside the test process, where they can push events into SDL's own queue. Both
// find the display through environment variables, so it has to exist before a run starts.
// Recordings are read as raw floats and judged by their peak over a stretch of time.
constexpr int kFramesPerSecond = 48000;

class WindowedRunTest : public DanceclubTest {
  protected:
    static void SetUpTestSuite() {
        // Without the Xvfb program the display stays null, which SetUp takes as the sign to skip.
        if (!test_support::VirtualDisplay::Program().empty()) {
            display = std::make_unique<test_support::VirtualDisplay>();
        }
    }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        if (!display) {
            GTEST_SKIP() << "Xvfb is not installed: no display to open a window on";
        }
    }

    /// The program windowed with `arguments`; returns the sound it played, interleaved stereo.
    std::vector<float> PlayWindowed(const std::vector<std::string>& arguments) {
        const std::filesystem::path sound = Path("sound.raw");
        const Outcome outcome =
            RunWith({"DISPLAY=" + display->Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=disk",
                     "SDL_DISKAUDIOFILE=" + sound.string()},
                    arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_THAT(outcome.err, ::testing::HasSubstr("info: window: first frame shown"));
        std::ifstream in(sound, std::ios::binary);
        std::vector<float> samples;
        // The loop ends at the first read that fails, so a trailing piece shorter than a float is
        // dropped and a missing file gives an empty recording.
        for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
            samples.push_back(sample);
        }
        return samples;
    }

    /// The loudest sample from `from` to `to` seconds into the recording.
    static float Peak(const std::vector<float>& samples, double from, double to) {
        // Turns seconds into an index of a left sample: whole frames first, then two samples for
        // each, so 2.5 s becomes 120000 frames and index 240000. Times past the end are clamped to
        // the size. A range with no samples has a peak of 0, the same as silence, so the tests
        // check the recording's length before they expect silence.
        const auto at = [&](double seconds) {
            return std::min(samples.size(),
                            static_cast<std::size_t>(seconds * kFramesPerSecond) * 2);
        };
        float peak = 0;
        for (std::size_t i = at(from); i < at(to); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
        }
        return peak;
    }

    static std::unique_ptr<test_support::VirtualDisplay> display;
};

std::unique_ptr<test_support::VirtualDisplay> WindowedRunTest::display;

TEST_F(WindowedRunTest, TheMusicPlaysOnceTheLevelStartsAndStopsWithItsSwitch) {
    const auto script = Path("play.script");
    // The tap comes at about 2 s and the settings open at about 3.5 s, which leaves 2.5 to 3.5 s
    // for hearing the music. The switch is clicked before the last 1.5 s wait, so the recording's
    // final second falls after it.
    WriteText(script,
              "wait 2\ntap\nwait 1.5\n"
              "click SettingsButton\nwait 0.5\nclick MusicToggle\nwait 0.3\n"
              "click CloseSettingsButton\nwait 1.5\n");
    const std::vector<float> sound =
        PlayWindowed({"--strict", "--prefs", Store(), "--script", script.string()});
    // Samples to frames to seconds: 576000 samples are 288000 stereo frames, or 6 s.
    const double seconds = static_cast<double>(sound.size()) / 2 / kFramesPerSecond;
    ASSERT_GT(seconds, 5.0) << "the disk driver writes at the pace of real time";
    EXPECT_GT(Peak(sound, 2.5, 3.5), 0.05f) << "the dance music after the tap";
    EXPECT_LT(Peak(sound, seconds - 1.0, seconds), 1e-3f) << "silence once the switch is off";
}

TEST_F(WindowedRunTest, WithTheMusicStoredOffTheLevelPlaysInSilence) {
    const auto backup = Path("settings.json");
    WriteText(backup, R"({"MusicState": {"int": 0}})");
    // The import goes into the same store the run opens afterwards, so the music is already off
    // when the game starts.
    ASSERT_EQ(Run({"prefs", "import", backup.string(), "--prefs", Store()}).status, 0);
    const auto script = Path("play.script");
    WriteText(script, "wait 1.5\ntap\nwait 2\n");
    const std::filesystem::path shot = Path("shot.png");
    const std::vector<float> sound = PlayWindowed({"--strict", "--prefs", Store(), "--script",
                                                   script.string(), "--screenshot", shot.string()});
    // More than 3 s of stereo, 288000 samples. An empty recording would otherwise pass as silence.
    ASSERT_GT(sound.size(), 3u * kFramesPerSecond * 2);
    // The end at 10 s is clamped, so this covers the whole of a shorter recording.
    EXPECT_LT(Peak(sound, 0, 10), 1e-3f);
    // The exit screenshot of a windowed run, drawn offscreen as headless ones are.
    EXPECT_EQ(ReadText(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(WindowedRunTest, BrokenDataEndsTheRunBeforeAnyWindowOpens) {
    const std::filesystem::path data = Path("data");
    // The data is copied so that the broken file stays out of the source folder. Its array is
    // never closed, which makes it invalid JSON.
    std::filesystem::copy(SourceData(), data, std::filesystem::copy_options::recursive);
    WriteText(data / "templates" / "Broken.json", "[1, 2");
    const Outcome outcome =
        RunWith({"DISPLAY=" + display->Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                {"--frames", "1", "--data", data.string(), "--prefs", Store()});
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, ::testing::HasSubstr("templates/Broken.json"));
    EXPECT_THAT(outcome.err, ::testing::Not(::testing::HasSubstr("window")));
    // The run ends so early that not even the preference store has been created.
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

TEST_F(WindowedRunTest, TheGpuPainterDrawsWhereOpenGlOpensAndTheSoftwarePainterWhereItDoesNot) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the OpenGL driver leaks inside itself and is unloaded before the leak check, "
                    "which then cannot tell its leaks from ours";
#endif
    struct Case {
        std::string environment;
        std::string line;
    };
    // Mesa's OpenGL held below 3.3 opens no core context of that version.
    const Case cases[] = {
        {"LIBGL_ALWAYS_SOFTWARE=1", "info: window: drawn by the GPU painter (OpenGL "},
        {"MESA_GL_VERSION_OVERRIDE=3.0",
         "info: window: software renderer (software), as no OpenGL context opens: "},
    };
    for (const Case& run : cases) {
        const Outcome outcome = RunWith({"DISPLAY=" + display->Name(), "SDL_VIDEODRIVER=x11",
                                         "SDL_AUDIODRIVER=dummy", run.environment},
                                        {"--renderer", "gpu", "--frames", "5", "--prefs", Store()});
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_THAT(outcome.err, ::testing::HasSubstr(run.line)) << run.environment;
        std::istringstream lines(outcome.err);
        // Counts the window's info lines other than the one for the first frame. A fallback that
        // announced both painters would give 2.
        int painterLines = 0;
        for (std::string line; std::getline(lines, line);) {
            painterLines +=
                line.starts_with("info: window: ") && line != "info: window: first frame shown" ? 1
                                                                                                : 0;
        }
        EXPECT_EQ(painterLines, 1) << "one line says which painter draws: " << outcome.err;
    }
}

/// The same display, in this process, for the tests that need the window's own queue.
class InProcessWindowTest : public WindowedRunTest {
  protected:
    // The skip in the base SetUp returns only from that function, so this one carries on and has
    // to test the display again. The old DISPLAY is saved even then, because TearDown also runs
    // for a skipped test and would otherwise unset it.
    void SetUp() override {
        WindowedRunTest::SetUp();
        if (const char* own = std::getenv("DISPLAY")) {
            previousDisplay = own;
        }
        if (display) {
            // SDL reads these variables when its video and audio start, so they are set before the
            // test body opens a window.
            setenv("DISPLAY", display->Name().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", Path("sound.raw").c_str(), 1);
        }
    }
    void TearDown() override {
        for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
            unsetenv(name);
        }
        // A variable that was not set before is removed again, as an empty DISPLAY is not the same
        // as none.
        if (previousDisplay) {
            setenv("DISPLAY", previousDisplay->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }

    std::optional<std::string> previousDisplay;
};

TEST_F(InProcessWindowTest, ClosingTheWindowEndsTheRunTheOrderlyWay) {
    danceclub::Options options;
    options.prefs = Store();
    options.analytics = "none";
    // A limit in case the quit event has no effect: the run still ends, and the check on real time
    // below then fails.
    options.seconds = 30;
    options.dumpState = Path("end.json");
    // Closing the window is SDL's quit event, queued a while after the first frame is shown: long
    // enough for the level to set its first dancer down even in a slow sanitizer build.
    // The game plays on this thread, as it does in the program: SDL keeps state for the thread
    // that drives it.
    std::atomic<bool> shown = false;
    // The flag is atomic because the listener sets it while the closer thread polls it.
    const int listener =
        engine::Log::AddListener([&shown](engine::LogLevel, std::string_view line) {
            shown = shown || line == "window: first frame shown";
        });
    bool pushed = false;
    std::thread closer([&pushed, &shown] {
        // The wait gives up after 20 s, so the thread can be joined even if no frame is ever
        // shown. With the 2 s pause, the quit event is pushed after about 22 s at the latest,
        // still inside the 30 s limit.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!shown && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        pushed = SDL_PushEvent(&quit) == 1;
    });
    const int status = danceclub::PlayGame(options);
    // Joined before the first ASSERT, which may return early: destroying a thread that is still
    // joinable terminates the process. The join also makes the plain bool `pushed` fit to read
    // here.
    closer.join();
    // The listener refers to the local `shown`, so it has to go before this function returns.
    engine::Log::RemoveListener(listener);
    ASSERT_TRUE(pushed);
    ASSERT_EQ(status, danceclub::kExitOk);

    EXPECT_LT(ReadJson(Path("end.json"))["time"]["real"].get<double>(), 30.0);
    // A separate process reads the store back, so what it prints was really written to disk.
    const Outcome saved = Run({"prefs", "export", "--prefs", Store()});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const nlohmann::json prefs = nlohmann::json::parse(saved.out);
    EXPECT_TRUE(prefs.contains("LevelList")) << "the store was written: " << saved.out;
    EXPECT_TRUE(prefs.contains("DancerPoint0")) << saved.out;
}

TEST_F(InProcessWindowTest, AHiddenWindowSleepsBetweenSlowFramesAndTheGameGoesOn) {
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Window window("Dance Club", 720, 1280);
    const danceclub::StopSignals signals;
    danceclub::FrameLoop frames(engine, signals, 60, false, {});
    frames.UseWindow(window);
    frames.RunFrames(6);
    const double shown = engine.GetClock().RealTime();
    // Six frames have five gaps between them, 5/60 s or about 83 ms, less 5 ms of tolerance.
    EXPECT_GE(shown, 5.0 / 60.0 - 0.005) << "visible frames are capped at 60 a second";

    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    ASSERT_EQ(SDL_PushEvent(&minimised), 1);
    // The window learns that it is minimised only when a frame pumps the queue, so just three of
    // the four frames are counted on for a full hidden wait.
    frames.RunFrames(4);
    ASSERT_TRUE(window.IsHidden());
    EXPECT_GE(engine.GetClock().RealTime() - shown, 3 * danceclub::kHiddenFrameSeconds - 0.01)
        << "each hidden frame waits its turn, and the game advances by the time that passed";
}

}  // namespace
}  // namespace e2e
