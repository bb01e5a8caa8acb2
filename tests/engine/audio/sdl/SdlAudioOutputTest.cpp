// The SDL audio output: how many frames it asks for at each queue length, and what
// it queues reaching the device, through SDL's disk driver into a file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/sdl/SdlAudioOutput.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::SdlAudioOutput;

// Checks the output's queue control as plain arithmetic, then plays two blocks through a real SDL
// device that writes to a file and compares that file with what was queued. The second test
// depends on order: the environment is set before the output opens, and the output is closed
// before the file is read.
constexpr std::size_t kTarget = SdlAudioOutput::targetQueuedFrames;

TEST(SdlAudioOutputTest, MixesMoreWhenTheQueueRunsLowAndFewerWhenItIsHigh) {
    struct Case {
        std::size_t due;
        std::size_t queued;
        std::size_t wanted;
    };
    // Half the distance from the target is added or taken away, and the result stops at zero. With
    // 1,000 frames too many queued, 800 due becomes 800 - 500 = 300; with 1,000 too few it becomes
    // 1,300.
    const Case cases[] = {
        {800, kTarget, 800},         {800, 0, 800 + kTarget / 2}, {800, kTarget + 1000, 300},
        {800, kTarget - 1000, 1300}, {800, 10 * kTarget, 0},      {0, kTarget, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlAudioOutput::FramesToMix(c.due, c.queued), c.wanted)
            << c.due << " due, " << c.queued << " queued";
    }
}

TEST(SdlAudioOutputTest, QueuedBlocksReachTheDeviceWholeAndInOrder) {
    const test_support::ScratchFolder scratch("sdl-audio-test");
    const std::filesystem::path file = scratch / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    constexpr std::size_t frames = 4800;
    std::vector<float> block;
    for (std::size_t i = 0; i < frames; ++i) {
        // The left channel rises from 0.25 towards 0.75, so a lost or swapped frame shows. No
        // sample is zero, which lets the check below tell the blocks from silence.
        block.push_back(0.25f + static_cast<float>(i) / frames * 0.5f);
        block.push_back(-0.5f);
    }
    {
        SdlAudioOutput output;
        output.Write(block);
        output.Write(block);
        EXPECT_EQ(output.FramesWanted(800), 0u) << "0.2 s queued is far over the target";
        // The disk driver plays at the pace of real time.
        for (int i = 0; i < 300 && output.QueuedFrames() > 0; ++i) {
            SDL_Delay(5);
        }
        EXPECT_EQ(output.QueuedFrames(), 0u);
        EXPECT_GT(output.FramesWanted(800), 800u) << "an empty queue asks for more";
        SDL_Delay(50);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<float> played;
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
        played.push_back(sample);
    }
    std::size_t start = 0;
    // The device may write silence before the first block arrives, so the comparison starts at the
    // first sample that is not zero.
    while (start < played.size() && played[start] == 0.0f) {
        ++start;
    }
    ASSERT_GE(played.size(), start + 2 * block.size()) << "both blocks were played";
    for (std::size_t i = 0; i < 2 * block.size(); ++i) {
        ASSERT_EQ(played[start + i], block[i % block.size()]) << "sample " << i;
    }
    for (std::size_t i = start + 2 * block.size(); i < played.size(); ++i) {
        ASSERT_EQ(played[i], 0.0f) << "silence once the queue is empty, sample " << i;
    }
}

}  // namespace
