// Keeps the floor's dancers in step: the moment of the dance a newcomer starts at,
// the speed they all dance at, and the restart that lines them up.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace Game {

class Dancer;
struct DanceDataElement;

/// The floor's dancers in placement order; a destroyed one reads as null.
using Lineup = std::vector<engine::Ref<Dancer>>;

class DanceSync {
  public:
    /// The moment (normalized time) a dancer joining `dancers` starts at: the oldest dancer's,
    /// so that nobody on the floor jumps when all restart together; on an empty floor, the
    /// moment the last dancer left at, so that a merged dancer carries on the pose of the
    /// three it replaces (0 on a fresh floor).
    float StartTime(const Lineup& dancers) const;
    /// Restarts every dancer at the oldest dancer's moment and remembers that moment.
    void Sync(const Lineup& dancers, DanceDataElement& dance);
    /// Every dancer starts `dance` at `startTime`, at the current speed.
    void PlayAll(const Lineup& dancers, DanceDataElement& dance, float startTime) const;
    /// A dancer leaves the floor: its moment is remembered.
    void Left(const Dancer& dancer);
    /// Remembers the oldest dancer's moment; nothing when the floor has no dancer at all.
    void Capture(const Lineup& dancers);

    /// 1, or the dance's boost multiplier while the tap boost is on.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    /// The moment last remembered; 0 at start.
    float LastMoment() const { return lastMoment; }

  private:
    float speed = 1;
    float lastMoment = 0;
};

}  // namespace Game
