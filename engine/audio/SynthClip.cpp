// Checking the tone while the file is read lets the error name the file and field.
#include "engine/audio/SynthClip.h"

#include "engine/data/Fields.h"

namespace engine {

void SynthClip::Describe(Fields& fields) {
    tone.Describe(fields);
    fields.Validate([&] { tone.Validate(); });
}

void SynthClip::OnLoad() {
    SetSamples(SynthesizeTone(tone));
}

}  // namespace engine
