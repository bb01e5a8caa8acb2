// Audio from data files: a mixer, tone clips and a source routed to a group, and
// the load errors that name the file, the object and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/SynthClip.h"
#include "tests/engine/data/DataTestSupport.h"

namespace data_test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Master gives no volume and Music's low-pass gives no resonance, so the first test can check what
// a missing field becomes as well as what the file sets. Both parameters point at Music, one at
// its volume and one at its cut-off, which is how -6 and 100 can be read back by name.
constexpr const char* mixerFile = R"({
  "type": "AudioMixer",
  "groups": [
    { "name": "Master" },
    { "name": "Music", "parent": "Master", "volume": -6, "lowpass": { "cutoff": 100 } }
  ],
  "parameters": [
    { "name": "MusicVolume", "group": "Music", "control": "Volume" },
    { "name": "MusicLowpass", "group": "Music", "control": "LowpassCutoff" }
  ]
})";

// At 48 kHz, 0.25 s comes to the 12000 frames that the first test expects.
constexpr const char* blipFile = R"({
  "type": "SynthClip", "waveform": "Triangle", "startFrequency": 880, "endFrequency": 440,
  "duration": 0.25, "attack": 0.01, "release": 0.1, "volume": 0.5
})";

std::string SpeakerScene(const std::string& group) {
    // The group name is pasted into the JSON as it stands, so it must hold no quote or backslash.
    // The names Blip and Mixer stand for the files of those names under assets/.
    return R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource",
        "clip": {"$asset": "Blip"}, "loop": true, "pitch": 1.5, "volume": 0.25,
        "output": {"mixer": {"$asset": "Mixer"}, "group": ")" +
           group + R"("}}]}]})";
}

class AudioLoadingTest : public DataTest {
  protected:
    AudioLoadingTest() {
        engine::RegisterAudioTypes(types);
        folder.Write("assets/Mixer.json", mixerFile);
        folder.Write("assets/Blip.json", blipFile);
    }
};

TEST_F(AudioLoadingTest, ASourceIsBuiltRoutedAndPlaysItsToneClip) {
    engine::Scene& scene = LoadText("Stage", SpeakerScene("Music"));
    auto* source = scene.Find("Speaker")->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Loading the mixer by name again must give the very object the source was routed to, so the
    // addresses are compared rather than the contents.
    auto& mixer = engine.Assets().Load<engine::AudioMixer>("Mixer");
    EXPECT_EQ(source->Output().mixer, &mixer);
    EXPECT_EQ(source->Output().group, "Music");
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->pitch, 1.5f);
    EXPECT_EQ(source->volume, 0.25f);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->FrameCount(), 12000u);
    EXPECT_DOUBLE_EQ(source->clip->Length(), 0.25);

    float value = 0;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f);
    ASSERT_TRUE(mixer.GetFloat("MusicLowpass", value));
    EXPECT_EQ(value, 100.0f);
    ASSERT_EQ(mixer.Groups().size(), 2u);
    EXPECT_EQ(mixer.Groups()[0].volume, 0.0f) << "0 dB unless the file says otherwise";
    // Groups keep the order of the file, so index 1 is Music.
    EXPECT_EQ(mixer.Groups()[1].lowpass->resonance, engine::LowPassFilter::flatResonance);
}

TEST_F(AudioLoadingTest, AnUnknownGroupFailsTheLoadNamingTheField) {
    // The scene is well-formed JSON and differs from the good one only in the group name, so the
    // failure can come only from looking that name up in the mixer.
    const std::string error = LoadError("Stage", SpeakerScene("Musik"));
    EXPECT_THAT(error,
                AllOf(HasSubstr("scenes/Stage.json"), HasSubstr("Speaker"), HasSubstr("output"),
                      HasSubstr("no group \"Musik\""), HasSubstr("Master, Music")));
}

TEST_F(AudioLoadingTest, BrokenMixersAndTonesFailTheirLoadNamingTheFile) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // The tones go first: a clip loaded by an earlier case stays loaded.
    const Case cases[] = {
        {"assets/Blip.json", R"({"type": "SynthClip", "duration": -1})", "duration"},
        {"assets/Blip.json", R"({"type": "SynthClip", "waveform": "Noise"})",
         "unknown enumerator \"Noise\""},
        {"assets/Mixer.json", R"({"type": "AudioMixer", "groups": [{"name": "A", "parent": "B"}]})",
         "parent \"B\""},
        {"assets/Mixer.json",
         R"({"type": "AudioMixer", "groups": [{"name": "A"}],
             "parameters": [{"name": "P", "group": "A", "control": "Echo"}]})",
         "unknown enumerator \"Echo\""},
    };
    // The scene stays valid for all cases. Loading it pulls in both assets through their
    // references, so either broken file makes LoadScene throw.
    folder.Write("scenes/Stage.json", SpeakerScene("Music"));
    Open();
    for (const Case& c : cases) {
        // Both good files are put back before one is broken. Without this, the mixer cases would
        // still find the Noise tone of the second case and fail with its message.
        folder.Write("assets/Mixer.json", mixerFile);
        folder.Write("assets/Blip.json", blipFile);
        folder.Write(c.file, c.text);
        // Files are read when loaded: the one loader sees each case's version.
        try {
            engine.Scenes().LoadScene("Stage");
            // This records a failure without leaving the loop, so the later cases still run.
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const engine::DataError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr(c.file), HasSubstr(c.message)));
        }
    }
}

}  // namespace
}  // namespace data_test
