// Where a source's sound goes: a group of a mixer asset, by name, written in data
// as {"mixer": {"$asset": "MainMixer"}, "group": "Music"}.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class AudioMixer;
class Fields;

struct AudioMixerGroupRef {
    /// Null: straight to the output, past every mixer.
    AudioMixer* mixer = nullptr;
    std::string group;

    /// The group's index in the mixer (0 without a mixer). Throws std::invalid_argument when
    /// the mixer has no group of that name.
    std::size_t GroupIndex() const;
    /// Loading fails, naming the field, for a group the mixer does not have.
    void Describe(Fields& fields);
};

}  // namespace engine
