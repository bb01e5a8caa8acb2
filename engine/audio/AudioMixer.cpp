// Group layout checks, parameter access and the per-block group pass.
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioFormat.h"
#include "engine/data/Fields.h"

namespace engine {
namespace {

// Every layout error leaves Prepare through this throw. Because it is marked noreturn, the code
// after a failed check can rely on the condition having held.
[[noreturn]] void Refuse(const std::string& message) {
    throw std::invalid_argument(message);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

void LowPassSettings::Describe(Fields& fields) {
    fields.Add("cutoff", cutoff);
    fields.Add("resonance", resonance);
}

void AudioMixerGroup::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("parent", parent);
    fields.Add("volume", volume);
    fields.Add("lowpass", lowpass);
}

void ExposedParameter::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("group", group);
    fields.Add("control", control);
}

// Decibels become an amplitude factor of 10^(volume / 20): 0 gives 1, -20 gives 0.1, and 20 gives
// 10. There is no upper limit, so volumes above 0 amplify.
float AudioMixer::Gain(float volume) {
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as silence.
    if (!(volume > silentVolume)) {
        return 0.0f;
    }
    return std::pow(10.0f, volume / 20.0f);
}

AudioMixer::AudioMixer(std::string name, std::vector<AudioMixerGroup> groups,
                       std::vector<ExposedParameter> parameters)
    : groups(std::move(groups)), parameters(std::move(parameters)) {
    SetName(std::move(name));
    Prepare();
}

void AudioMixer::Describe(Fields& fields) {
    fields.Add("groups", groups);
    fields.Add("parameters", parameters);
    // Prepare derives the group states and parameter indices from both lists, so its check is
    // handed over after the two fields.
    fields.Validate([&] { Prepare(); });
}

void AudioMixer::Prepare() {
    if (groups.empty()) {
        Refuse("a mixer needs at least one group");
    }
    // Clearing first gives every group a fresh state. A bare resize would keep old entries, and a
    // group that no longer names a parent would still hold its former parent index.
    states.clear();
    states.resize(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const AudioMixerGroup& group = groups[i];
        const std::string where = "groups[" + std::to_string(i) + "] " + Quoted(group.name);
        if (group.name.empty()) {
            Refuse("groups[" + std::to_string(i) + "]: a group needs a name");
        }
        // FindGroup returns the first match, so a repeated name finds an index below i. With
        // "Music" at 0 and 2, the check passes at 0 and refuses at 2.
        if (FindGroup(group.name) != i) {
            Refuse(where + ": the name is used by an earlier group");
        }
        if (!group.parent.empty()) {
            // Parents come first, so one pass from the last group back mixes every child into
            // its parent before the parent runs, and no loop can form.
            const auto parent = FindGroup(group.parent);
            // The search covers the whole list, so a later group, or the group itself (*parent ==
            // i), is found but still refused.
            if (!parent || *parent >= i) {
                Refuse(where + ": parent " + Quoted(group.parent) +
                       " is not a group declared before it");
            }
            states[i].parent = parent;
        }
        if (!std::isfinite(group.volume)) {
            Refuse(where + ": the volume is not finite");
        }
        if (group.lowpass &&
            !(group.lowpass->cutoff > 0 && group.lowpass->resonance > 0 &&
              std::isfinite(group.lowpass->cutoff) && std::isfinite(group.lowpass->resonance))) {
            Refuse(where + ": the low-pass cut-off and resonance must be above 0");
        }
        // Sized here for the longest block, so Feed only has to clear the part in use and never
        // allocates.
        states[i].input.assign(maxAudioBlockFrames * audioChannels, 0.0f);
        states[i].appliedGain = Gain(group.volume);
    }
    // One entry is pushed for each parameter in order, so both lists share the same index, which
    // Target relies on.
    parameterGroups.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const ExposedParameter& parameter = parameters[i];
        const std::string where = "parameters[" + std::to_string(i) + "] " + Quoted(parameter.name);
        if (parameter.name.empty()) {
            Refuse("parameters[" + std::to_string(i) + "]: a parameter needs a name");
        }
        if (FindParameter(parameter.name) != i) {
            Refuse(where + ": the name is used by an earlier parameter");
        }
        const auto group = FindGroup(parameter.group);
        if (!group) {
            Refuse(where + ": no group " + Quoted(parameter.group));
        }
        // Target reads the low-pass settings without testing that they exist; this refusal is what
        // makes that valid.
        if (parameter.control == MixerControl::LowpassCutoff && !groups[*group].lowpass) {
            Refuse(where + ": group " + Quoted(parameter.group) + " has no low-pass filter");
        }
        parameterGroups.push_back(*group);
    }
}

std::optional<std::size_t> AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> AudioMixer::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

// A template so that SetFloat gets a writable reference and the const GetFloat a read-only one
// from the same lookup. The index must come from FindParameter, after Prepare has filled
// parameterGroups.
template <class Mixer>
auto& AudioMixer::Target(Mixer& mixer, std::size_t index) {
    auto& group = mixer.groups[mixer.parameterGroups[index]];
    return mixer.parameters[index].control == MixerControl::Volume ? group.volume
                                                                   : group.lowpass->cutoff;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const auto index = FindParameter(name);
    if (!index || !std::isfinite(value)) {
        return false;
    }
    // Writes straight into the group's settings, which EndBlock reads on its next run: a volume is
    // ramped to, a cut-off is handed to the filter as it is.
    Target(*this, *index) = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const auto index = FindParameter(name);
    if (!index) {
        return false;
    }
    value = Target(*this, *index);
    return true;
}

// Must come before any Feed of the block, since Feed clears as many frames as are stored here.
// After block 7, block 8 continues; block 10 starts afresh.
void AudioMixer::BeginBlock(std::size_t frames, std::uint64_t block) {
    // Block numbers start at 1: 0 is a mixer that was never mixed.
    const bool continues = lastBlock != 0 && lastBlock + 1 == block;
    lastBlock = block;
    blockFrames = frames;
    for (std::size_t i = 0; i < states.size(); ++i) {
        GroupState& state = states[i];
        state.fed = false;
        if (!continues) {
            // Taking the current volume as the gain already applied makes both ends of the next
            // ramp equal, unless the volume changes before EndBlock.
            state.appliedGain = Gain(groups[i].volume);
            state.filter.Reset();
        }
    }
}

// Used by sources and, in EndBlock, by child groups. Callers must add to the buffer rather than
// overwrite it, because others may have fed the group already.
float* AudioMixer::Feed(std::size_t group) {
    GroupState& state = states[group];
    if (!state.fed) {
        state.fed = true;
        std::fill_n(state.input.begin(), blockFrames * audioChannels, 0.0f);
    }
    return state.input.data();
}

void AudioMixer::EndBlock(float* out, std::size_t frames) {
    // The test compares before it decrements, so the unsigned index runs from the last group down
    // to 0 without wrapping.
    for (std::size_t i = states.size(); i-- > 0;) {
        GroupState& state = states[i];
        const AudioMixerGroup& group = groups[i];
        const float from = state.appliedGain;
        const float to = Gain(group.volume);
        // Stored before any of the early exits, so a volume changed while the group is silent is
        // not ramped when sound returns.
        state.appliedGain = to;
        // An unfed group whose filter still holds sound goes on, so the filter's tail rings out
        // over later blocks.
        if (!state.fed && (!group.lowpass || state.filter.IsAtRest())) {
            continue;
        }
        // Filtered even when silent, so that the filter's state follows its input.
        float* input = Feed(i);
        if (group.lowpass) {
            state.filter.SetCutoff(group.lowpass->cutoff, group.lowpass->resonance);
            state.filter.Process(input, frames);
        }
        // Comes after the filter has run. Both ends must be 0: a group fading to silence still
        // needs its last ramp.
        if (from == 0.0f && to == 0.0f) {
            continue;
        }
        // Feeding the parent marks it as fed, and its lower index means it runs later in this same
        // pass.
        float* destination = state.parent ? Feed(*state.parent) : out;
        const std::size_t samples = frames * audioChannels;
        if (from == to) {
            for (std::size_t at = 0; at < samples; ++at) {
                destination[at] += input[at] * to;
            }
            continue;
        }
        // The gain moves by one step per frame, the same for both channels. From 0 to 1 over 4
        // frames it is 0.25, 0.5, 0.75 and 1, so the block ends at the new gain and the next one
        // starts from it.
        const float step = (to - from) / static_cast<float>(frames);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const float gain = from + step * static_cast<float>(frame + 1);
            for (std::size_t channel = 0; channel < audioChannels; ++channel) {
                const std::size_t at = frame * audioChannels + channel;
                destination[at] += input[at] * gain;
            }
        }
    }
}

}  // namespace engine
