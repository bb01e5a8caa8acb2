// The headless game mixes nothing for an output nobody hears, and what it dumps is
// the same as when every frame's sound is mixed and recorded: the mixer's parameters,
// the music's dance, pitch and playing, every other member, and the music's position,
// through the start, the boost and the settings panel's low-pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/dump/StateDump.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/base/Log.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/hub/FrameworkTypes.h"
#include "game/GameTypes.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"

namespace e2e {
namespace {

using engine::NullAudioOutput;
using nlohmann::json;

/// The real game on the source tree's data, seeded and on a fixed calendar, with its sound
/// heard (recorded) or not.
class Club {
  public:
    explicit Club(NullAudioOutput::Record record) {
        VX::RegisterFrameworkTypes(types);
        Game::RegisterGameTypes(types);
        auto source = std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, types);
        engine::DataLoader& loader = *source;
        engine.Assets().SetSource(std::move(source));
        loader.RegisterScenes(engine.Scenes(), engine.Assets());
        engine.Audio().SetOutput(std::make_unique<NullAudioOutput>(record));
        engine.GetRandom().Seed(17);
        engine.GetWallClock().StartAt(1'800'000'000);
        engine.Scenes().LoadScene("EmptyScene");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60.0);
        }
    }
    void Tap() {
        engine.Ui().Pointer().Press({360, 640});
        engine.Ui().Pointer().Release({360, 640});
        Frames(1);
    }
    void Escape() {
        engine.Keyboard().Press(engine::Key::Escape);
        Frames(1);
    }

    /// The dump without the analytics' wall-clock times, and the music's position.
    json Observed() {
        json dump = danceclub::StandardStateDump().Build(engine);
        for (json& event : dump["analytics"]) {
            event.erase("time");
        }
        dump["musicTime"] = Level::Active(engine).Dancers().MusicSource().Time();
        return dump;
    }

    NullAudioOutput& Output() { return dynamic_cast<NullAudioOutput&>(engine.Audio().Output()); }

    engine::TypeRegistry types;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

struct Played {
    /// What the club dumped along the way.
    std::vector<json> seen;
    std::uint64_t framesMixed = 0;
};

/// The same minute on a fresh club, the only one in the process while it lives (the game's
/// hub is one per process): the start, the boost, the settings panel open and closed.
Played Play(NullAudioOutput::Record record) {
    engine::Log::ResetCounts();
    Club club(record);
    Played played;
    club.Frames(120);
    club.Tap();
    club.Frames(200);
    played.seen.push_back(club.Observed());
    club.Tap();
    club.Frames(10);
    club.Tap();
    club.Frames(5);
    played.seen.push_back(club.Observed());
    club.Frames(120);
    club.Escape();
    club.Frames(20);
    played.seen.push_back(club.Observed());
    club.Escape();
    club.Frames(90);
    played.seen.push_back(club.Observed());
    played.framesMixed = club.Output().FramesWritten();
    return played;
}

TEST(UnheardAudioTest, TheDumpIsTheSameWithAndWithoutMixing) {
    engine::Log::SetEchoToStderr(false);
    const Played mixed = Play(NullAudioOutput::Record::LastBlock);
    const Played skipped = Play(NullAudioOutput::Record::Nothing);
    engine::Log::SetEchoToStderr(true);

    EXPECT_GT(mixed.framesMixed, 0u);
    EXPECT_EQ(skipped.framesMixed, 0u) << "the unheard club mixed nothing";
    ASSERT_EQ(skipped.seen.size(), mixed.seen.size());
    for (std::size_t i = 0; i < mixed.seen.size(); ++i) {
        EXPECT_EQ(skipped.seen[i], mixed.seen[i]) << "dump " << i;
    }
    // The run went through what the sound follows: music playing, boosted, muffled.
    const std::vector<json>& seen = mixed.seen;
    EXPECT_EQ(seen[0]["music"]["playing"], true);
    EXPECT_GT(seen[0]["musicTime"].get<double>(), 0.0);
    EXPECT_GT(seen[1]["music"]["pitch"].get<double>(), 1.0) << "the boost";
    EXPECT_LT(seen[2]["mixer"]["MusicLowpass"].get<double>(),
              seen[1]["mixer"]["MusicLowpass"].get<double>())
        << "the settings panel muffles the music";
}

}  // namespace
}  // namespace e2e
