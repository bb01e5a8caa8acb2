// Checking the tone while the file is read lets the error name the file and field.
#include "engine/audio/SynthClip.h"

#include <stdexcept>

#include "engine/data/Fields.h"

namespace engine {

void SynthClip::Describe(Fields& fields) {
    tone.Describe(fields);
    try {
        tone.Validate();
    } catch (const std::invalid_argument& error) {
        throw fields.Context().Error(error.what());
    }
}

void SynthClip::OnLoad() {
    SetSamples(SynthesizeTone(tone));
}

}  // namespace engine
