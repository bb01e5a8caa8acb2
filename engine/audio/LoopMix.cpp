// Every loop below works in runs that end where a page, the loop or a bar ends, so
// the inner loops stay as plain as over one long buffer.
#include "engine/audio/LoopMix.h"

#include <algorithm>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/TrackSamples.h"

namespace engine {
namespace {

constexpr std::size_t pageFrames = TrackSamples::pageFrames;

}  // namespace

// make_unique zeroes each array, which Add and TilePage rely on because they only ever add. The
// last page holds just the frames left over, so two and a half pages of frames give three pages,
// the third half as long.
LoopMix::LoopMix(std::size_t frames) : frames(frames) {
    for (std::size_t from = 0; from < frames; from += pageFrames) {
        const std::size_t size = std::min(pageFrames, frames - from) * audioChannels;
        pages.push_back(std::make_unique<float[]>(size));
    }
}

std::span<float> LoopMix::Page(std::size_t page) {
    if (!pages[page]) {
        return {};
    }
    const std::size_t from = page * pageFrames;
    return {pages[page].get(), std::min(pageFrames, frames - from) * audioChannels};
}

void LoopMix::ReleasePage(std::size_t page) {
    pages[page].reset();
}

// Does not check for a released page, so Add and TilePage may only reach pages still held.
float* LoopMix::At(std::size_t frame) const {
    return pages[frame / pageFrames].get() + (frame % pageFrames) * audioChannels;
}

std::size_t LoopMix::RunInPage(std::size_t frame) const {
    // The second term matters on a short last page. For a frame inside the loop the result is at
    // least 1, so the callers' loops advance.
    return std::min(pageFrames - frame % pageFrames, frames - frame);
}

void LoopMix::Add(const std::vector<float>& sound, Placement where, const std::vector<float>& pump,
                  float duck) {
    std::size_t at = where.start % frames;
    std::size_t done = 0;
    while (done < sound.size()) {
        // Up to the end of the page, and with a dip up to the end of the bar.
        std::size_t run = std::min(sound.size() - done, RunInPage(at));
        float* out = At(at);
        const float* in = sound.data() + done;
        if (duck > 0) {
            // The dip follows the position in the loop, not in the sound, so it stays on the bar
            // wherever the sound starts. With a pump of 96000 frames, frame 100000 reads from 4000
            // and the run ends within 92000.
            const std::size_t inBar = at % pump.size();
            run = std::min(run, pump.size() - inBar);
            const float* dip = pump.data() + inBar;
            for (std::size_t i = 0; i < run; ++i) {
                const float value = in[i] * (1.0f - duck * dip[i]);
                out[2 * i] += value * where.left;
                out[2 * i + 1] += value * where.right;
            }
        } else {
            for (std::size_t i = 0; i < run; ++i) {
                out[2 * i] += in[i] * where.left;
                out[2 * i + 1] += in[i] * where.right;
            }
        }
        done += run;
        // A sound longer than the loop laps it and adds onto its own beginning.
        at = (at + run) % frames;
    }
}

void LoopMix::TilePage(const LoopMix& block, std::size_t page) {
    const std::size_t end = std::min(frames, (page + 1) * pageFrames);
    for (std::size_t frame = page * pageFrames; frame < end;) {
        // Taken from the frame's place in the whole loop, so pages can be tiled in any order. With
        // a block of 1000 frames, frame 2300 reads from 300 for at most 700.
        const std::size_t from = frame % block.frames;
        const std::size_t run = std::min({end - frame, block.frames - from, block.RunInPage(from)});
        float* out = At(frame);
        const float* in = block.At(from);
        for (std::size_t i = 0; i < run * audioChannels; ++i) {
            out[i] += in[i];
        }
        frame += run;
    }
}

}  // namespace engine
