// The headless device: a pulse is a record in a list.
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

void Haptics::Record(HapticType kind, bool fallback, bool rumble) {
    if (kind != HapticType::None) {
        pulses.push_back(HapticPulse{kind, clock.GameTime(), fallback, rumble});
    }
}

}  // namespace engine
