// Haptic pulses of the phone. Every pulse played is recorded with its kind and game
// time, and rumbles the gamepad when one is set; rich haptics support can be set.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/platform/RumbleDevice.h"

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

constexpr std::string_view EnumNameOf(HapticType value) {
    switch (value) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
        case HapticType::RigidImpact:
            return "RigidImpact";
        case HapticType::SoftImpact:
            return "SoftImpact";
        case HapticType::None:
            return "None";
    }
    return {};
}

/// How a pulse drives a gamepad's motors.
struct RumbleProfile {
    float low;
    float high;
    int milliseconds;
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

    /// Every pulse played from now on rumbles `device`, a rich one after its kind's profile and
    /// a plain vibration after plainRumble; null rumbles nothing.
    void SetRumbleDevice(std::unique_ptr<RumbleDevice> device) { rumbleDevice = std::move(device); }
    /// A desktop's gamepad is its only haptic device, so the rumble flag of a pulse changes
    /// nothing here: every pulse rumbles.
    static RumbleProfile RumbleFor(HapticType kind);
    static constexpr RumbleProfile plainRumble{0.5f, 0.5f, 100};

    /// Every pulse played, oldest first.
    const std::vector<HapticPulse>& Pulses() const { return pulses; }

  private:
    void Record(HapticType kind, bool fallback, bool rumble);

    const Clock& clock;
    std::vector<HapticPulse> pulses;
    std::unique_ptr<RumbleDevice> rumbleDevice;
    bool richHaptics = true;
};

}  // namespace engine
