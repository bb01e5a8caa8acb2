// AnimationPlayer: plays one named state at a time on layer 0, counting its normalized
// time (cycles of the state's length) on game or real time, scaled by the "Speed"
// parameter; a state may pop its object's uniform local scale along a curve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/EnumNames.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimationUpdateMode : std::uint8_t {
    /// Game time: follows the time scale, holds while it is 0.
    Normal,
    /// Real time: plays on while the game is paused.
    UnscaledTime,
};

constexpr std::string_view EnumNameOf(AnimationUpdateMode value) {
    switch (value) {
        case AnimationUpdateMode::Normal:
            return "Normal";
        case AnimationUpdateMode::UnscaledTime:
            return "UnscaledTime";
    }
    return {};
}

struct AnimationState {
    std::string name;
    /// Seconds of one cycle at speed 1.
    float length = 1;
    bool loop = false;
    /// The object's uniform local scale over one cycle, normalized time 0 ... 1.
    std::optional<AnimationCurve> scaleCurve;

    /// Throws a data error for a negative or non-finite length.
    void Describe(Fields& fields);
};

class AnimationPlayer : public Component {
  public:
    /// Set before the first Play; states are found by name.
    std::vector<AnimationState> states;
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

    /// Plays `state` from `normalizedTime` (cycles: 0.5 is half-way through the first) and
    /// shows its pose at once. An unknown state, a layer other than 0 or a non-finite time
    /// writes a warning and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    bool HasState(std::string_view state) const;
    /// Empty before the first Play.
    const std::string& CurrentState() const;
    /// Cycles played of the current state, whole and fraction (2.25 after 2.25 lengths); it
    /// goes on past 1 for states that do not loop. 0 before the first Play.
    float NormalizedTime() const { return static_cast<float>(normalizedTime); }
    /// Seconds of one cycle of the current state; 0 before the first Play.
    float StateLength() const;

    /// Any name may be set; "Speed" (default 1) multiplies playback.
    void SetFloat(std::string_view name, float value);
    /// 0 for a name never set.
    float GetFloat(std::string_view name) const;

    void OnUpdate() override;
    void Describe(Fields& fields) override;

  private:
    static constexpr std::size_t noState = static_cast<std::size_t>(-1);

    const AnimationState* FindState(std::string_view state) const;
    /// The current state, or null before the first Play.
    const AnimationState* Playing() const {
        return current < states.size() ? &states[current] : nullptr;
    }
    void ApplyPose(const AnimationState& state);

    std::size_t current = noState;
    /// Kept in double so that hours of a looping state still place its fraction exactly.
    double normalizedTime = 0;
    /// "Speed" first, so the frame reads it without a search.
    std::vector<std::pair<std::string, float>> parameters{{"Speed", 1.0f}};
};

}  // namespace engine
