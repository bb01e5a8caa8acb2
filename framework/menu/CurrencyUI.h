// One currency's display on the game panel: its icon and the amount after its sign,
// with a punch of the scale at every change and an optional count towards a new amount.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineRunner.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace VX::Managers::Menu {

class CurrencyUI : public engine::Component {
  public:
    /// `sign` immediately followed by `amount` with one decimal: "$12.5", "$3.0".
    static std::string AmountText(std::string_view sign, float amount);

    /// Shows the sprite `currencyIcon`, keeps `sign`, then SetCurrency(amount).
    void Initialize(const std::string& currencyIcon, const std::string& sign, float amount);
    /// Shows `nextAmount` at once, punching when it differs from the amount shown.
    void SetCurrency(float nextAmount);
    /// Punches, then counts the shown amount towards `nextAmount` over about half a second of
    /// game time; a count already running is dropped and the new one starts from what is shown.
    void SetCurrencyIncremental(float nextAmount);
    /// Completes a running punch, then punches the scale of punchAnimationParent.
    void PunchAnimation();
    /// The count behind SetCurrencyIncremental: whole numbers each frame, then the exact amount.
    engine::Routine MoneyChangeRoutine(float nextAmount);

    const std::string& CurrencySign() const { return currencySign; }
    /// The amount shown, which trails the currency's balance while a count runs.
    float CurrencyAmount() const { return currencyAmount; }
    // These throw NullReferenceError when the reference is not set.
    engine::Text& CurrencyAmountText() const;
    engine::Image& CurrencyImage() const;
    /// Where flying icons land; a direct child of the display.
    engine::Transform& FlyCurrencyTargetTransform() const;

    void Describe(engine::Fields& fields) override;

  private:
    void WriteText();

    engine::Ref<engine::Text> currencyAmountText;
    engine::Ref<engine::Image> currencyImage;
    engine::Ref<engine::SceneObject> flyCurrencyTargetTransform;
    /// Added to the scale along each axis at the punch's peak.
    float punch = 0.2f;
    /// Seconds of game time.
    float punchDuration = 0.5f;
    /// Swings of the punch.
    int vibrato = 6;
    engine::Ref<engine::SceneObject> punchAnimationParent;
    std::string currencySign;
    float currencyAmount = 0;
    engine::RoutineHandle incrementRoutine;
    engine::Tween punchTween;
};

}  // namespace VX::Managers::Menu
