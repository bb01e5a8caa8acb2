// Haptic pulses of the phone. Headless, every pulse played is recorded with its
// kind and game time, and whether the device "supports" rich haptics can be set.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/EnumNames.h"

namespace engine {

class Clock;

enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

template <>
struct EnumNames<HapticType> {
    static constexpr std::array<std::pair<std::string_view, HapticType>, 10> entries{{
        {"Selection", HapticType::Selection},
        {"Success", HapticType::Success},
        {"Warning", HapticType::Warning},
        {"Failure", HapticType::Failure},
        {"LightImpact", HapticType::LightImpact},
        {"MediumImpact", HapticType::MediumImpact},
        {"HeavyImpact", HapticType::HeavyImpact},
        {"RigidImpact", HapticType::RigidImpact},
        {"SoftImpact", HapticType::SoftImpact},
        {"None", HapticType::None},
    }};
};

struct HapticPulse {
    HapticType kind;
    /// Seconds of game time when it was played.
    double gameTime;
    /// A plain vibration standing in for rich haptics.
    bool fallback;
    /// A gamepad rumble was asked for with it.
    bool rumble;
};

class Haptics {
  public:
    /// Pulses recorded before the list grows (and allocates).
    static constexpr std::size_t reservedPulses = 256;

    /// Pulses are stamped with `clock`'s game time; the clock must outlive this.
    explicit Haptics(const Clock& clock);

    /// True unless set otherwise.
    bool SupportsRichHaptics() const { return richHaptics; }
    void SetSupportsRichHaptics(bool supported) { richHaptics = supported; }

    /// A rich pulse of that kind, with a gamepad rumble when `requestRumble`. Plays nothing on
    /// a device without rich haptics, and nothing for HapticType::None.
    void Play(HapticType kind, bool requestRumble);
    /// A rich pulse where supported, else a plain vibration. Nothing for HapticType::None.
    void PlayWithFallback(HapticType kind);

    /// Every pulse played, oldest first.
    const std::vector<HapticPulse>& Pulses() const { return pulses; }

  private:
    void Record(HapticType kind, bool fallback, bool rumble);

    const Clock& clock;
    std::vector<HapticPulse> pulses;
    bool richHaptics = true;
};

}  // namespace engine
