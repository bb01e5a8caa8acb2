// SIGINT and SIGTERM while the data folder is still being checked: a folder big enough
// to take many seconds, and the run ends within a second of the signal, before the
// store exists.
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

/// Scenes of 4,900 objects each, within the limits, as hard links to one file: together
/// they take seconds to check, far longer than the test waits.
constexpr int kHeavyScenes = 400;

std::string HeavyScene() {
    std::string children;
    for (int i = 0; i < 97; ++i) {
        children += std::string(i == 0 ? "" : ",") + R"({"name": "c", "position": [1, 2, 3]})";
    }
    std::string roots;
    for (int i = 0; i < 50; ++i) {
        roots +=
            std::string(i == 0 ? "" : ",") + R"({"name": "r", "children": [)" + children + "]}";
    }
    return R"({"objects": [)" + roots + "]}";
}

class StopWhileLoadingTest : public DanceclubTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopWhileLoadingTest, EndsTheRunWithinASecondBeforeTheStoreExists) {
    const fs::path data = Path("data");
    fs::copy(SourceData(), data, fs::copy_options::recursive);
    WriteText(data / "scenes" / "Heavy0.json", HeavyScene());
    for (int i = 1; i < kHeavyScenes; ++i) {
        fs::create_hard_link(data / "scenes" / "Heavy0.json",
                             data / "scenes" / ("Heavy" + std::to_string(i) + ".json"));
    }
    RunningProgram game(
        {"--headless", "--frames", "1", "--data", data.string(), "--prefs", Store()},
        EnvironmentOverrides());
    // Long enough for the program to be in its check, far shorter than the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto sent = std::chrono::steady_clock::now();
    game.Signal(GetParam());
    const Outcome outcome = game.Wait();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("stopped while checking the data"));
    EXPECT_LT(seconds, 1.0);
    EXPECT_FALSE(fs::exists(Store()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopWhileLoadingTest, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
}  // namespace e2e
