// Shared by the music tests: tracks made in code, measurements of pitch, level and
// onsets, and the loudness as Debian's loudness meter reads it.
#pragma once

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/MusicTrack.h"

namespace music_test {

inline constexpr std::size_t channels = engine::audioChannels;
inline constexpr double sampleRate = engine::audioSampleRate;

/// A sine that holds its level while the note is held: its pitch is easy to read back.
inline engine::Instrument SineInstrument() {
    engine::Instrument sine;
    sine.wave = engine::OscillatorShape::Sine;
    sine.envelope = {0.005f, 1.0f, 1.0f, 0.01f};
    return sine;
}

/// A short tick of noise: its onset is easy to find.
inline engine::Instrument TickInstrument() {
    engine::Instrument tick;
    tick.tone = 0.0f;
    tick.noise = 1.0f;
    tick.envelope = {0.0f, 0.004f, 0.0f, 0.01f};
    return tick;
}

inline engine::TrackPart Part(engine::PartPitch pitch, std::string steps,
                              engine::Instrument instrument, int octave = 4) {
    engine::TrackPart part;
    part.name = "test";
    part.pitch = pitch;
    part.steps = std::move(steps);
    part.instrument = instrument;
    part.octave = octave;
    return part;
}

/// One bar at 120 beats a minute (2 s, 6000 frames a sixteenth) with the one part.
inline engine::MusicTrack OneBar(engine::TrackPart part) {
    engine::MusicTrack track;
    track.tempo = 120.0f;
    track.bars = 1;
    track.parts.push_back(std::move(part));
    return track;
}

inline constexpr std::size_t framesPerSixteenthAt120 = 6000;

/// Frames `from` ... `from + count` of channel `channel`.
inline std::vector<float> Channel(std::span<const float> samples, std::size_t channel,
                                  std::size_t from = 0, std::size_t count = SIZE_MAX) {
    std::vector<float> out;
    const std::size_t frames = samples.size() / channels;
    for (std::size_t i = from; i < frames && i - from < count; ++i) {
        out.push_back(samples[i * channels + channel]);
    }
    return out;
}

inline double RmsOf(const std::vector<float>& mono) {
    double sum = 0;
    for (float sample : mono) {
        sum += double{sample} * sample;
    }
    return mono.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(mono.size()));
}

inline double PeakOf(std::span<const float> samples) {
    double peak = 0;
    for (float sample : samples) {
        peak = std::max(peak, double{std::abs(sample)});
    }
    return peak;
}

/// Hz from the upward zero crossings of a steady tone.
inline double Frequency(const std::vector<float>& mono) {
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t i = 1; i < mono.size(); ++i) {
        if (mono[i - 1] < 0.0f && mono[i] >= 0.0f) {
            if (crossings++ == 0) {
                first = i;
            }
            last = i;
        }
    }
    return crossings < 2 ? 0.0
                         : (static_cast<double>(crossings) - 1) * sampleRate /
                               static_cast<double>(last - first);
}

/// Energy of `mono` at `frequency` (Goertzel), per sample.
inline double EnergyAt(const std::vector<float>& mono, double frequency, double rate = sampleRate) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    double s1 = 0, s2 = 0;
    for (float sample : mono) {
        const double s0 = sample + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / static_cast<double>(mono.size());
}

/// Integrated loudness in LUFS as libebur128 measures it.
inline double MeterLoudness(std::span<const float> interleaved) {
    ebur128_state* meter = ebur128_init(channels, engine::audioSampleRate, EBUR128_MODE_I);
    EXPECT_NE(meter, nullptr);
    ebur128_add_frames_float(meter, interleaved.data(), interleaved.size() / channels);
    double loudness = 0;
    EXPECT_EQ(ebur128_loudness_global(meter, &loudness), EBUR128_SUCCESS);
    ebur128_destroy(&meter);
    return loudness;
}

/// The largest difference between neighbouring samples of one channel inside the loop, and
/// the one across its seam, from its last frame back to its first.
struct Steps {
    double inside = 0;
    double seam = 0;
};

inline Steps StepsOf(std::span<const float> samples, std::size_t channel) {
    const std::size_t frames = samples.size() / channels;
    Steps steps;
    for (std::size_t i = 1; i < frames; ++i) {
        steps.inside =
            std::max(steps.inside, double{std::abs(samples[i * channels + channel] -
                                                   samples[(i - 1) * channels + channel])});
    }
    steps.seam = std::abs(samples[channel] - samples[(frames - 1) * channels + channel]);
    return steps;
}

}  // namespace music_test
