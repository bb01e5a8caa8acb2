// Stereo frames of float that wrap, where the synthesizer adds up a track's notes:
// a sound added past the end goes on from the start. They are kept in pages of the
// 16-bit store's size, so a page can be mastered, stored and let go on its own.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// Where a sound goes and how loud on each side.
struct Placement {
    std::size_t start;
    float left;
    float right;
};

class LoopMix {
  public:
    explicit LoopMix(std::size_t frames);

    std::size_t Frames() const { return frames; }
    std::size_t PageCount() const { return pages.size(); }
    /// The interleaved frames of page `page`; empty once released.
    std::span<float> Page(std::size_t page);
    void ReleasePage(std::size_t page);

    /// Adds the mono `sound` at `where`, dipped by `duck` times the bar's `pump` where `duck`
    /// is above 0.
    void Add(const std::vector<float>& sound, Placement where, const std::vector<float>& pump,
             float duck);
    /// Adds `block` over and over from the start into page `page`: its length divides this
    /// one's.
    void TilePage(const LoopMix& block, std::size_t page);

  private:
    /// The interleaved frames from `frame` to the end of its page.
    float* At(std::size_t frame) const;
    std::size_t RunInPage(std::size_t frame) const;

    std::vector<std::unique_ptr<float[]>> pages;
    std::size_t frames;
};

}  // namespace engine
