// A mixer asset: named groups that sum what is routed to them, optionally low-pass
// it, scale it by their volume in decibels and pass it to their parent group or
// the output. Exposed parameters set a group's volume or cut-off by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/LowPassFilter.h"
#include "engine/base/EnumNames.h"
#include "engine/data/Asset.h"

namespace engine {

class Fields;

/// What an exposed parameter sets.
enum class MixerControl {
    /// The group's volume, in decibels.
    Volume,
    /// The cut-off of the group's low-pass filter, in Hz.
    LowpassCutoff,
};

constexpr std::string_view EnumNameOf(MixerControl value) {
    switch (value) {
        case MixerControl::Volume:
            return "Volume";
        case MixerControl::LowpassCutoff:
            return "LowpassCutoff";
    }
    return {};
}

struct LowPassSettings {
    /// Hz.
    float cutoff = 5000.0f;
    /// The filter's Q; LowPassFilter::flatResonance gives a flat pass band.
    float resonance = LowPassFilter::flatResonance;

    void Describe(Fields& fields);
};

struct AudioMixerGroup {
    std::string name;
    /// The group this one feeds, which must be declared before it; empty: the mixer's output.
    std::string parent;
    /// Decibels; at or below AudioMixer::silentVolume the group is silent.
    float volume = 0.0f;
    /// The filter the group's sum goes through before its volume, if any.
    std::optional<LowPassSettings> lowpass;

    void Describe(Fields& fields);
};

struct ExposedParameter {
    std::string name;
    std::string group;
    MixerControl control = MixerControl::Volume;

    void Describe(Fields& fields);
};

class AudioMixer : public Asset {
  public:
    /// Decibels: this volume and any below it is exact silence.
    static constexpr float silentVolume = -80.0f;
    /// The linear gain of a volume in decibels; 0 at or below silentVolume.
    static float Gain(float volume);

    AudioMixer() = default;
    /// A mixer made in code, checked as a loaded one is; throws std::invalid_argument.
    AudioMixer(std::string name, std::vector<AudioMixerGroup> groups,
               std::vector<ExposedParameter> parameters);

    /// Sets an exposed parameter, in its control's unit. False, changing nothing, for an
    /// unknown name or a value that is not finite.
    bool SetFloat(std::string_view name, float value);
    /// The exposed parameter's value; false, leaving `value` as it is, for an unknown name.
    bool GetFloat(std::string_view name, float& value) const;

    /// The index of the group of that name, or none.
    std::optional<std::size_t> FindGroup(std::string_view name) const;
    const std::vector<AudioMixerGroup>& Groups() const { return groups; }

    /// Fields "groups" and "parameters"; a layout that does not hold together fails the load.
    void Describe(Fields& fields) override;

  private:
    friend class AudioSystem;

    struct GroupState {
        /// What is routed to the group during a block.
        std::vector<float> input;
        LowPassFilter filter;
        /// Index of the parent group; none feeds the output.
        std::optional<std::size_t> parent;
        /// The gain the last block ended at; the next block ramps from it to the new one, so a
        /// volume moved once a frame does not step audibly.
        float appliedGain = 0;
        /// Something was routed to the group this block; until then its input holds an older one.
        bool fed = false;
    };

    /// Checks the layout and sizes the mixing buffers; throws std::invalid_argument.
    void Prepare();
    /// Starts a block of `frames` frames with every group unfed. A mixer that missed the block
    /// before starts afresh: no ramp from stale gains, no tail from an old filter state.
    void BeginBlock(std::size_t frames, std::uint64_t block);
    /// Where sources routed to `group` add their frames during the block; cleared on the
    /// block's first call, so a group nothing is routed to costs nothing.
    float* Feed(std::size_t group);
    /// Runs every group, children before parents, and adds the top groups into `out`. A group
    /// that was not fed and whose filter is at rest adds silence, so it is passed over.
    void EndBlock(float* out, std::size_t frames);
    std::optional<std::size_t> FindParameter(std::string_view name) const;
    /// The value the parameter at `index` controls, const or not as the mixer is.
    template <class Mixer>
    static auto& Target(Mixer& mixer, std::size_t index);

    std::vector<AudioMixerGroup> groups;
    std::vector<ExposedParameter> parameters;
    std::vector<GroupState> states;
    /// The group of each parameter, by index.
    std::vector<std::size_t> parameterGroups;
    std::uint64_t lastBlock = 0;
    std::size_t blockFrames = 0;
};

}  // namespace engine
