// A steady frame of audio allocates nothing: looping sources in every group, the
// low-pass moving, one-shots starting and the block handed to the output.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace audio_test {
namespace {

TEST_F(AudioTest, ASteadyFrameOfAudioAllocatesNothing) {
    std::vector<engine::AudioClip> clips;
    for (int i = 0; i < 4; ++i) {
        clips.push_back(SineClip(220.0f * static_cast<float>(i + 1), 0.5f, 0.1f));
    }
    const char* groups[] = {"", "Sound", "Music"};
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        engine::AudioSource& source = AddSource(groups[i % 3]);
        source.clip = &clips[static_cast<std::size_t>(i) % clips.size()];
        source.loop = true;
        source.pitch = 0.75f + 0.05f * static_cast<float>(i % 10);
        source.Play();
        sources.push_back(&source);
    }
    Run(0.1);
    const test_support::AllocationCounter counter;
    for (int step = 0; step < 60; ++step) {
        mixer.SetFloat("MusicLowpass", 100.0f + 80.0f * static_cast<float>(step));
        sources[static_cast<std::size_t>(step) % sources.size()]->PlayOneShot(&clips[0], 0.5f);
        engine.Step(frame);
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(Peak(Block()), 0.0);
}

}  // namespace
}  // namespace audio_test
