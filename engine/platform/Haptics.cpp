// A pulse is a record in a list, and a rumble when a gamepad is set.
#include "engine/platform/Haptics.h"

#include "engine/time/Clock.h"

namespace engine {

Haptics::Haptics(const Clock& clock) : clock(clock) {
    pulses.reserve(reservedPulses);
}

void Haptics::Play(HapticType kind, bool requestRumble) {
    if (richHaptics) {
        Record(kind, false, requestRumble);
    }
}

void Haptics::PlayWithFallback(HapticType kind) {
    Record(kind, !richHaptics, false);
}

RumbleProfile Haptics::RumbleFor(HapticType kind) {
    // Ticks and sharp impacts lean on the high-frequency motor, heavy and soft ones on the
    // low-frequency one. Impacts are ticks of 10 to 25 ms, felt without buzzing, as they come
    // with the commonest actions; notifications, kept for milestones, last longer.
    switch (kind) {
        case HapticType::Selection:
            return {0.0f, 0.25f, 10};
        case HapticType::Success:
            return {0.3f, 0.6f, 120};
        case HapticType::Warning:
            return {0.5f, 0.5f, 150};
        case HapticType::Failure:
            return {0.8f, 0.4f, 250};
        case HapticType::LightImpact:
            return {0.1f, 0.35f, 12};
        case HapticType::MediumImpact:
            return {0.35f, 0.55f, 16};
        case HapticType::HeavyImpact:
            return {0.7f, 0.8f, 25};
        case HapticType::RigidImpact:
            return {0.2f, 0.9f, 15};
        case HapticType::SoftImpact:
            return {0.5f, 0.15f, 20};
        case HapticType::None:
            break;
    }
    return {0.0f, 0.0f, 0};
}

void Haptics::Record(HapticType kind, bool fallback, bool rumble) {
    if (kind == HapticType::None) {
        return;
    }
    pulses.push_back(HapticPulse{kind, clock.GameTime(), fallback, rumble});
    if (rumbleDevice) {
        const RumbleProfile profile = fallback ? plainRumble : RumbleFor(kind);
        rumbleDevice->Rumble(profile.low, profile.high, profile.milliseconds);
    }
}

}  // namespace engine
