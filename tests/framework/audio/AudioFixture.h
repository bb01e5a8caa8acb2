// Shared by the audio and haptics tests of the framework: the test data booted,
// its mixer and the mixer's parameters, and the level events a player causes.
#pragma once

#include <limits>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "framework/FrameworkFixture.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"

class AudioFixture : public FrameworkFixture {
  protected:
    VX::Managers::Audio::AudioManager& Audio() {
        return VX::Managers::MainManager::Instance(engine).AudioManager();
    }
    engine::AudioMixer& Mixer() { return engine.Assets().Load<engine::AudioMixer>("MainMixer"); }
    /// The exposed parameter's value; NaN when the mixer has none of that name.
    float Parameter(std::string_view name) {
        float value = std::numeric_limits<float>::quiet_NaN();
        Mixer().GetFloat(name, value);
        return value;
    }

    /// Start-up until the club is loaded and waits for the first hold.
    void BootToClub() {
        Boot();
        Steps(80);
    }
    /// The first hold starts the level.
    void Hold() {
        VX::Managers::Events::Vector3Args args;
        VX::Managers::Events::EventRunner::HoldStart(engine, args);
    }
    void Raise(VX::Managers::Events::EventTypes event) {
        VX::Managers::MainManager::Instance(engine).EventManager().InvokeEvent(event, nullptr);
    }
};
