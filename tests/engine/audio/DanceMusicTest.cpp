// The game's ten dance tracks and its three effects, as the data folder has them:
// each track at its dance's tempo, looping without a click, never clipping, all
// equally loud, each in its own key, the later ones richer; the effects short and
// no louder than the music. The tracks are made once for all of these tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SynthSound.h"
#include "engine/data/DataLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/audio/MusicTestSupport.h"

namespace music_test {
namespace {

using engine::MusicTrack;

constexpr int dances = 10;
constexpr std::array<float, dances> tempos{100, 104, 108, 112, 116, 120, 124, 126, 128, 130};

/// How much of each of the twelve pitch classes sounds over a track, from C: the energy at
/// every note from C3 to B5, in short windows so that slightly detuned notes count too.
using PitchProfile = std::array<double, 12>;

PitchProfile ProfileOf(std::span<const float> samples) {
    // Mono at an eighth of the rate: the notes measured lie far below its half.
    constexpr std::size_t decimation = 8;
    constexpr double rate = sampleRate / decimation;
    constexpr std::size_t window = 1024;
    std::vector<float> mono;
    const std::size_t frames = samples.size() / channels;
    for (std::size_t i = 0; i + decimation <= frames; i += decimation) {
        float sum = 0;
        for (std::size_t j = i; j < i + decimation; ++j) {
            sum += samples[j * channels] + samples[j * channels + 1];
        }
        mono.push_back(sum / (2 * decimation));
    }
    PitchProfile profile{};
    for (std::size_t from = 0; from + window <= mono.size(); from += window) {
        const std::vector<float> block(mono.begin() + static_cast<std::ptrdiff_t>(from),
                                       mono.begin() + static_cast<std::ptrdiff_t>(from + window));
        for (int note = 48; note < 84; ++note) {
            profile[static_cast<std::size_t>(note % 12)] +=
                EnergyAt(block, engine::NoteFrequency(note), rate);
        }
    }
    return profile;
}

/// Correlation of two profiles: 1 for the same shape, lower the more they differ.
double Likeness(const PitchProfile& a, const PitchProfile& b) {
    const double meanA = std::accumulate(a.begin(), a.end(), 0.0) / 12;
    const double meanB = std::accumulate(b.begin(), b.end(), 0.0) / 12;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return ab / std::sqrt(aa * bb);
}

class DanceMusicTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::RegisterAudioTypes(*types);
        game->Assets().SetSource(
            std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, *types));
        for (int dance = 1; dance <= dances; ++dance) {
            auto& track = game->Assets().Load<MusicTrack>("MusicDance" + std::to_string(dance));
            unmadeAtLoad.push_back(track.FrameCount() == 0);
            track.Prepare();
            tracks.push_back(&track);
        }
    }

    static engine::SynthSound& Effect(const std::string& name) {
        return game->Assets().Load<engine::SynthSound>(name);
    }

    static inline const auto types = std::make_unique<engine::TypeRegistry>();
    static inline const auto game =
        std::make_unique<engine::Engine>(std::make_unique<engine::MemoryPreferenceStore>());
    static inline std::vector<MusicTrack*> tracks;
    static inline std::vector<bool> unmadeAtLoad;
};

TEST_F(DanceMusicTest, EachDanceHasATrackAtItsTempoMadeAtFirstPlay) {
    for (int i = 0; i < dances; ++i) {
        const MusicTrack& track = *tracks[static_cast<std::size_t>(i)];
        SCOPED_TRACE(track.GetName());
        EXPECT_EQ(track.tempo, tempos[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(track.bars == 8 || track.bars == 16) << track.bars;
        EXPECT_TRUE(unmadeAtLoad[static_cast<std::size_t>(i)]);
        EXPECT_EQ(track.FrameCount(), track.LoopFrames());
    }
}

TEST_F(DanceMusicTest, EveryTrackLoopsWithoutAClick) {
    for (const MusicTrack* track : tracks) {
        for (std::size_t channel = 0; channel < channels; ++channel) {
            const Steps steps = StepsOf(track->Samples(), channel);
            EXPECT_LE(steps.seam, steps.inside) << track->GetName() << " channel " << channel;
        }
    }
}

TEST_F(DanceMusicTest, NoTrackComesWithinOneDecibelOfFullScale) {
    const double ceiling = std::pow(10.0, -1.0 / 20.0);
    for (const MusicTrack* track : tracks) {
        EXPECT_LE(PeakOf(track->Samples()), ceiling) << track->GetName();
        EXPECT_GT(PeakOf(track->Samples()), 0.5) << track->GetName() << " is heard";
    }
}

TEST_F(DanceMusicTest, AllTracksAreEquallyLoudWithinOneLoudnessUnit) {
    std::vector<double> loudness;
    for (const MusicTrack* track : tracks) {
        loudness.push_back(MeterLoudness(track->Samples()));
        EXPECT_NEAR(loudness.back(), MusicTrack::loudness, 0.5) << track->GetName();
    }
    const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LE(*loudest - *quietest, 1.0);
}

TEST_F(DanceMusicTest, EachTrackIsInItsOwnKey) {
    std::vector<PitchProfile> profiles;
    for (const MusicTrack* track : tracks) {
        profiles.push_back(ProfileOf(track->Samples()));
    }
    for (std::size_t a = 0; a < profiles.size(); ++a) {
        for (std::size_t b = a + 1; b < profiles.size(); ++b) {
            EXPECT_LT(Likeness(profiles[a], profiles[b]), 0.8)
                << tracks[a]->GetName() << " and " << tracks[b]->GetName() << " sound alike";
        }
    }
}

TEST_F(DanceMusicTest, LaterDancesBringMoreParts) {
    for (std::size_t i = 1; i < tracks.size(); ++i) {
        EXPECT_GE(tracks[i]->parts.size(), tracks[i - 1]->parts.size()) << tracks[i]->GetName();
    }
    EXPECT_GE(tracks.back()->parts.size(), tracks.front()->parts.size() + 4);
}

TEST_F(DanceMusicTest, EffectsAreShortAndNoLouderThanTheMusicsPeaks) {
    double quietestPeak = 1.0;
    for (const MusicTrack* track : tracks) {
        quietestPeak = std::min(quietestPeak, PeakOf(track->Samples()));
    }
    for (const char* name : {"Collect", "Put", "Throw", "Fanfare"}) {
        const engine::SynthSound& effect = Effect(name);
        EXPECT_LE(PeakOf(effect.Samples()), quietestPeak) << name;
        EXPECT_GT(PeakOf(effect.Samples()), 0.1) << name << " is heard";
        EXPECT_LE(effect.Length(), 0.5) << name;
    }
}

}  // namespace
}  // namespace music_test
