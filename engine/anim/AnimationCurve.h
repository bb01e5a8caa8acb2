// A float curve through keyframes, each segment a cubic Hermite spline shaped by the
// tangents of its two keys; outside the keys it holds the first or last value.
#pragma once

#include <vector>

namespace engine {

class Fields;

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slope arriving at the key, in value units per time unit.
    float inTangent = 0;
    /// Slope leaving the key, in value units per time unit.
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    /// No keys: evaluates to 0 everywhere.
    AnimationCurve() = default;
    /// Throws std::invalid_argument unless every number is finite and the times strictly
    /// increase.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The straight line from (t0, v0) to (t1, v1), flat outside; t1 must be after t0.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    /// The curve's value at `time`. Before the first key (NaN included) it is the first key's
    /// value, after the last the last key's; a single key gives its value everywhere.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys; }

    /// Data files write {"keys": [[time, value, inTangent, outTangent], ...]}.
    void Describe(Fields& fields);

  private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
