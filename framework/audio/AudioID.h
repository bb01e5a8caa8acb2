// The game's sounds; a value is also the index of the sound's entry in the sound
// table (ScriptableAudio).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/EnumNames.h"

namespace VX::Managers::Audio {

enum class AudioID : std::int32_t {
    Collect = 0,
    Put = 1,
    Throw = 2,
    /// A short rising fanfare for a dance or an area bought.
    Fanfare = 3,
};

constexpr std::string_view EnumNameOf(AudioID value) {
    switch (value) {
        case AudioID::Collect:
            return "Collect";
        case AudioID::Put:
            return "Put";
        case AudioID::Throw:
            return "Throw";
        case AudioID::Fanfare:
            return "Fanfare";
    }
    return {};
}

inline constexpr std::size_t AudioIDCount = engine::EnumCount<AudioID>();

}  // namespace VX::Managers::Audio
