// Pages are allocated whole, so a track's memory is a whole number of pages.
#include "engine/audio/TrackSamples.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// Append turns floats into 16-bit samples and fills fixed pages one after another; PageFrom and
// Floats read them back a page at a time. A frame's page and its place there come from the bits of
// its number, which works because a page holds a power of two frames.
std::int16_t TrackSamples::Quantize(float sample) {
    // Clamping first keeps the result within 16 bits: 1.5 becomes 32767 and -1.5 becomes -32767.
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * fullScale;
    return static_cast<std::int16_t>(std::lround(scaled));
}

void TrackSamples::Append(std::span<const float> interleaved) {
    if (interleaved.size() % audioChannels != 0) {
        throw std::invalid_argument("TrackSamples: stereo samples come in pairs");
    }
    const std::size_t count = interleaved.size() / audioChannels;
    std::size_t done = 0;
    while (done < count) {
        // Zero both with no frames yet and with a full last page, when a new page is due. 40000
        // frames appended to an empty track fill one page with 32768 and put 7232 in the next.
        const std::size_t inPage = frames & (pageFrames - 1);
        if (inPage == 0) {
            // Left unset: every sample of a page is written before it is read.
            pages.emplace_back(new std::int16_t[pageFrames * audioChannels]);
        }
        const std::size_t run = std::min(count - done, pageFrames - inPage);
        std::int16_t* out = pages.back().get() + inPage * audioChannels;
        const float* in = interleaved.data() + done * audioChannels;
        for (std::size_t i = 0; i < run * audioChannels; ++i) {
            out[i] = Quantize(in[i]);
        }
        done += run;
        frames += run;
    }
}

// `frame` must lie before FrameCount(), as the page is looked up unchecked. With 40000 frames
// stored, frame 32770 gives page 1, offset 2 and 7230 frames.
std::span<const std::int16_t> TrackSamples::PageFrom(std::size_t frame) const {
    const std::size_t page = frame >> pageShift;
    const std::size_t pageEnd = std::min(frames, (page + 1) * pageFrames);
    const std::size_t offset = frame & (pageFrames - 1);
    return {pages[page].get() + offset * audioChannels, (pageEnd - frame) * audioChannels};
}

std::vector<float> TrackSamples::Floats() const {
    std::vector<float> out;
    out.reserve(frames * audioChannels);
    for (std::size_t frame = 0; frame < frames;) {
        const std::span<const std::int16_t> page = PageFrom(frame);
        for (std::int16_t sample : page) {
            out.push_back(ToFloat(sample));
        }
        frame += page.size() / audioChannels;
    }
    return out;
}

}  // namespace engine
