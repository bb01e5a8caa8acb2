// Effects are made when loaded, as the tones they replace were: they are a fraction
// of a second each.
#include "engine/audio/SynthSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioFormat.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

// Checks a sound described as layers and mixes it down to one stereo buffer. Loading passes the
// object to SynthesizeSound, which validates it, renders each layer as a mono voice, adds that to
// the left and right channels at its start, and scales the finished mix to the wanted peak. Layer
// velocities therefore set only the balance between layers, not the final level.
void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw std::invalid_argument("sound: " + what);
    }
}

}  // namespace

void SoundLayer::Describe(Fields& fields) {
    fields.Add("instrument", instrument);
    fields.Add("start", start);
    fields.Add("length", length);
    fields.Add("velocity", velocity);
    fields.Add("pan", pan);
}

void SynthSound::Validate() const {
    Require(!layers.empty(), "a sound needs at least one layer");
    for (const SoundLayer& layer : layers) {
        layer.instrument.Validate();
        // Each condition states what must hold, so a NaN fails it and throws.
        Require(layer.start >= 0 && layer.length > 0 && layer.start + layer.length <= maxLength,
                "a layer starts at 0 s or later and ends within 4 s");
        Require(layer.velocity >= 0 && layer.velocity <= 1, "velocity must lie between 0 and 1");
        Require(layer.pan >= -1 && layer.pan <= 1, "pan must lie between -1 and 1");
    }
    Require(peak > 0 && peak <= 1, "peak must lie above 0 and at most 1");
}

void SynthSound::OnLoad() {
    SetSamples(SynthesizeSound(*this));
}

void SynthSound::Describe(Fields& fields) {
    fields.Add("layers", layers);
    fields.Add("peak", peak);
    fields.Validate([&] { Validate(); });
}

std::vector<float> SynthesizeSound(const SynthSound& sound) {
    // The conversions to frame counts below rely on these ranges: a negative start would wrap to a
    // huge index.
    sound.Validate();
    std::vector<float> stereo;
    for (const SoundLayer& layer : sound.layers) {
        const auto start = static_cast<std::size_t>(std::lround(layer.start * audioSampleRate));
        const auto held = static_cast<std::size_t>(std::lround(layer.length * audioSampleRate));
        const std::vector<float> voice =
            RenderVoice(layer.instrument, layer.instrument.frequency, held);
        // The voice outlasts its held length by the release, so a layer that ends in time can
        // still ring past the limit; that tail is cut.
        const std::size_t end = std::min<std::size_t>(
            start + voice.size(),
            static_cast<std::size_t>(SynthSound::maxLength * audioSampleRate));
        stereo.resize(std::max(stereo.size(), end * audioChannels), 0.0f);
        // Maps pan to a quarter circle, keeping the summed power constant: -1 gives left only, 0
        // gives about 0.707 on both sides, 1 gives right only.
        const double angle = (layer.pan + 1.0) * std::numbers::pi / 4.0;
        const auto left = static_cast<float>(layer.velocity * std::cos(angle));
        const auto right = static_cast<float>(layer.velocity * std::sin(angle));
        for (std::size_t i = start; i < end; ++i) {
            stereo[i * audioChannels] += voice[i - start] * left;
            stereo[i * audioChannels + 1] += voice[i - start] * right;
        }
    }
    float loudest = 0;
    for (float sample : stereo) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent mix stays as it is, avoiding a division by zero. Otherwise quiet mixes are raised
    // and loud ones lowered: peak 0.5 with loudest 1.25 scales by 0.4.
    if (loudest > 0) {
        for (float& sample : stereo) {
            sample *= sound.peak / loudest;
        }
    }
    return stereo;
}

}  // namespace engine
