// One dancer on the floor: its level and point, its dance playback, and what it
// earns at each income signal.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/events/EventArgs.h"

namespace engine {
class AnimationPlayer;
}

namespace Game {

class DancerPoint;
struct DanceDataElement;

class Dancer : public engine::Component {
  public:
    /// The highest dancer level that has a template (Dancer1 ... Dancer6).
    static constexpr int topLevel = 6;

    /// Earned per income signal before the bonuses.
    float baseEarning = 1;
    /// Where its earning label appears.
    engine::Ref<engine::SceneObject> incomePosition;
    engine::Ref<engine::AnimationPlayer> animation;

    /// Called by the point that takes it: places it there, starts its dance at
    /// `animationDuration` (normalized time) and `danceSpeed`, and listens to the income and
    /// boost events.
    void Initialize(DancerPoint& point, DanceDataElement& danceData, float animationDuration,
                    int _assignedPointID, int _dancerLevel, float danceSpeed);
    void PlayAnimationAtTime(DanceDataElement& _danceData, float startTime, float dancespeed);
    /// Glides to `pos` in 0.5 s, linear.
    void MoveNewPos(const glm::vec3& pos);

    void incomeSignal(const VX::Managers::Events::FloatArgs& args);
    /// What one income signal at `incomeValue` earns it now: its level's base earning with the
    /// income line's and its dance's bonus, times the boost multiplier.
    float EarningAt(float incomeValue) const;
    /// EarningAt without the boost multiplier.
    float BaseEarningAt(float incomeValue) const;
    void doubleTapStarted();
    void doubleTapEnd();

    int AssignedPointID() const { return assignedPointID; }
    int DancerLevel() const { return dancerLevel; }
    float EarningValue() const { return earningValue; }
    float MultiplierValue() const { return multiplierValue; }
    float ActiveDanceIncome() const { return activeDanceIncome; }
    /// The dance it performs; null before its first Initialize.
    const DanceDataElement* DanceData() const { return danceData; }
    /// The playback position of its dance (layer 0).
    float NormalizedTime() const;
    /// Its animation player; throws NullReferenceError when `animation` is not set.
    engine::AnimationPlayer& Animation() const;

    void OnDisable() override;
    void OnQuit() override;
    void Describe(engine::Fields& fields) override;

  private:
    DanceDataElement* danceData = nullptr;
    int assignedPointID = 0;
    int dancerLevel = 0;
    engine::Tween movePosTween;
    float earningValue = 0;
    float multiplierBaseValue = 0;
    float multiplierValue = 1;
    float activeDanceIncome = 0;
    bool m_ShuttingDown = false;
};

}  // namespace Game
