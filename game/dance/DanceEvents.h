// The event records that name the game's own types, their place in the bus's
// record table, and the raisers that send them; the rest are the framework's.
#pragma once

#include <cstdint>

#include "framework/events/EventArgs.h"
#include "framework/events/EventRecords.h"
#include "framework/events/EventRunner.h"
#include "game/dance/Dances.h"

namespace Game {

class DancerPoint;
struct DanceDataElement;

/// ChangeDance: the dance to switch to.
class DanceArgs : public VX::Managers::Events::EventArgs {
  public:
    explicit DanceArgs(Dances value) : value(value) {}
    Dances value;
};

/// RequestNewDancer: which dancer to place where, and at which moment of the dance.
class RequestDancerArgs : public VX::Managers::Events::EventArgs {
  public:
    RequestDancerArgs(std::int32_t dancerLevel, DancerPoint* dancerPoint, DanceDataElement* dance,
                      float animationDuration)
        : DancerLevel(dancerLevel),
          DancerPoint(dancerPoint),
          Dance(dance),
          AnimationDuration(animationDuration) {}
    /// 1 or more.
    std::int32_t DancerLevel;
    Game::DancerPoint* DancerPoint;
    DanceDataElement* Dance;
    /// Normalized playback time the raiser expects; the floor places every dancer at its own
    /// moment (DanceSync::StartTime), so no listener reads it.
    float AnimationDuration;
    /// Not read by any listener.
    float DanceSpeed = 0;
};

class EventRunner : public VX::Managers::Events::EventRunner {
  public:
    static void ChangeDance(engine::Engine& engine, DanceArgs& args);
};

}  // namespace Game

template <>
struct VX::Managers::Events::EventRecord<VX::Managers::Events::EventTypes::RequestNewDancer>
    : Carries<Game::RequestDancerArgs> {};
template <>
struct VX::Managers::Events::EventRecord<VX::Managers::Events::EventTypes::ChangeDance>
    : Carries<Game::DanceArgs> {};
