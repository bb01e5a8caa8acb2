// A clip asset that is a short dance groove at a tempo: kick on every beat, hi-hat
// and a root-and-fifth bass on the off-beats. The loop is made when first played,
// so that loading the game's music costs nothing at start-up.
#pragma once

#include <cstddef>

#include "engine/audio/AudioClip.h"

namespace engine {

class BeatLoopClip : public AudioClip {
  public:
    static constexpr int beatsPerBar = 4;
    /// Beats per minute.
    static constexpr float maxTempo = 400.0f;
    /// Hz.
    static constexpr float minRootFrequency = 20.0f;
    static constexpr float maxRootFrequency = 1000.0f;

    /// Beats per minute.
    float tempo = 120.0f;
    /// Length of the loop in bars of four beats.
    int bars = 2;
    /// Hz of the bass line's root; the line also plays the fifth above it.
    float rootFrequency = 55.0f;
    /// Linear level of the loudest sample, 0 ... 1.
    float volume = 0.7f;

    /// Throws std::invalid_argument naming the first field out of range: a tempo outside
    /// (0, maxTempo], fewer than one bar, a loop longer than Tone::maxDuration, a root outside
    /// minRootFrequency ... maxRootFrequency, a volume outside 0 ... 1.
    void Validate() const;
    /// Frames of the whole loop: the bars' beats at the tempo, rounded to a whole frame, so
    /// that the loop repeats in time.
    std::size_t LoopFrames() const;
    /// Synthesizes the loop on the first call; later calls keep it.
    void Prepare() override;

    /// Fields "tempo", "bars", "rootFrequency" and "volume"; values out of range fail the load.
    void Describe(Fields& fields) override;
};

}  // namespace engine
