// The game's sounds; a value is also the index of the sound's entry in the sound
// table (ScriptableAudio).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

namespace VX::Managers::Audio {

enum class AudioID : std::int32_t {
    Collect = 0,
    Put = 1,
    Throw = 2,
};

inline constexpr std::size_t AudioIDCount = 3;

}  // namespace VX::Managers::Audio

template <>
struct engine::EnumNames<VX::Managers::Audio::AudioID> {
    using AudioID = VX::Managers::Audio::AudioID;
    static constexpr std::array<std::pair<std::string_view, AudioID>, 3> entries{{
        {"Collect", AudioID::Collect},
        {"Put", AudioID::Put},
        {"Throw", AudioID::Throw},
    }};
};
