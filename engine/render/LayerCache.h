// The bottom of a frame that changes slowly, the background and the floor under
// everything: recorded each frame, and when the recording is the one its pixels were
// kept from, those pixels are copied back instead of drawn again.
#pragma once

#include <cstdint>

#include "engine/render/PaintRecording.h"

namespace engine {

class LayerCache {
  public:
    /// The painter to draw this frame's layer into, for a target of `size`; nothing reaches
    /// the target before End.
    Painter& Begin(glm::ivec2 size);
    /// Puts the layer on `target`, which it must cover: the kept pixels when the layer was
    /// drawn the same way as when they were kept, else the drawing itself, kept once it comes
    /// out the same two frames in a row (a layer that changes every frame is never copied).
    void End(Painter& target);
    /// The layer begun is the one ended last.
    bool Unchanged() const { return current == previous; }
    /// Ends a layer that is not put anywhere: the target still shows the last one.
    void Skip() { previous.Swap(current); }

    /// Frames whose layer was copied back rather than drawn.
    std::uint64_t Copies() const { return copies; }

  private:
    PaintRecording current;
    PaintRecording previous;
    /// What the kept pixels were drawn from.
    PaintRecording kept;
    PixelCopy pixels;
    bool haveCopy = false;
    std::uint64_t copies = 0;
};

}  // namespace engine
