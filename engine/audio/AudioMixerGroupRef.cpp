// A group name is checked against its mixer once, when the reference is made.
#include "engine/audio/AudioMixerGroupRef.h"

#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/data/Fields.h"

namespace engine {

// Finds the index of a named group in its mixer, which sources store so that mixing needs no
// search; an unknown name throws, listing the groups there are.
std::size_t AudioMixerGroupRef::GroupIndex() const {
    if (!mixer) {
        return 0;
    }
    if (const auto index = mixer->FindGroup(group)) {
        return *index;
    }
    std::string known;
    for (const AudioMixerGroup& candidate : mixer->Groups()) {
        known += (known.empty() ? "" : ", ") + candidate.name;
    }
    throw std::invalid_argument("mixer \"" + mixer->GetName() + "\" has no group \"" + group +
                                "\" (groups: " + known + ")");
}

void AudioMixerGroupRef::Describe(Fields& fields) {
    fields.Add("mixer", mixer);
    fields.Add("group", group);
    // The index is dropped here; the call is made only for its exception.
    fields.Validate([&] { GroupIndex(); });
}

}  // namespace engine
