// The count follows game time and restarts each frame from what it showed last, so
// it closes in faster than linearly and holds while the game is paused.
#include "framework/menu/CurrencyUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Required.h"

namespace VX::Managers::Menu {

std::string CurrencyUI::AmountText(std::string_view sign, float amount) {
    // Money is written with halves rounded away from zero (1.25 as 1.3), where the shortest
    // correct rounding would go to the even digit. Ten times a float is exact in a double, so
    // a half is recognized exactly, and nudging it by a hundredth decides the digit.
    double value = amount;
    const double tenfold = value * 10.0;
    if (std::abs(tenfold - std::trunc(tenfold)) == 0.5) {
        value += std::copysign(0.01, value);
    }
    char digits[64];
    const auto printed =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
    std::string text(sign);
    text.append(digits, printed.ptr);
    return text;
}

void CurrencyUI::Describe(engine::Fields& fields) {
    fields.Add("currencyAmountText", currencyAmountText);
    fields.Add("currencyImage", currencyImage);
    fields.Add("flyCurrencyTargetTransform", flyCurrencyTargetTransform);
    fields.Add("punch", punch);
    fields.Add("punchDuration", punchDuration);
    fields.Add("vibrato", vibrato);
    fields.Add("punchAnimationParent", punchAnimationParent);
    fields.Add("currencySign", currencySign);
    fields.Add("currencyAmount", currencyAmount);
}

engine::Text& CurrencyUI::CurrencyAmountText() const {
    return Required(currencyAmountText, *this, "currencyAmountText");
}

engine::Image& CurrencyUI::CurrencyImage() const {
    return Required(currencyImage, *this, "currencyImage");
}

engine::Transform& CurrencyUI::FlyCurrencyTargetTransform() const {
    return Required(flyCurrencyTargetTransform, *this, "flyCurrencyTargetTransform").GetTransform();
}

void CurrencyUI::Initialize(const std::string& currencyIcon, const std::string& sign,
                            float amount) {
    CurrencyImage().SetSprite(currencyIcon);
    currencySign = sign;
    SetCurrency(amount);
}

void CurrencyUI::SetCurrency(float nextAmount) {
    if (currencyAmount != nextAmount) {
        PunchAnimation();
    }
    currencyAmount = nextAmount;
    WriteText();
}

void CurrencyUI::SetCurrencyIncremental(float nextAmount) {
    StopRoutine(incrementRoutine);
    PunchAnimation();
    incrementRoutine = StartRoutine(MoneyChangeRoutine(nextAmount));
}

engine::Routine CurrencyUI::MoneyChangeRoutine(float nextAmount) {
    const engine::Clock& clock = GetEngine().GetClock();
    float t = 0;
    while (t < 1.0f) {
        currencyAmount =
            std::trunc(std::lerp(currencyAmount, nextAmount, std::clamp(t, 0.0f, 1.0f)));
        WriteText();
        t += 2.0f * static_cast<float>(clock.DeltaTime());
        co_await engine::NextFrame{};
    }
    SetCurrency(nextAmount);
}

void CurrencyUI::PunchAnimation() {
    engine::SceneObject& target = Required(punchAnimationParent, *this, "punchAnimationParent");
    punchTween.Complete();
    punchTween = GetEngine().Tweens().PunchScale(target.GetTransform(), glm::vec3(punch),
                                                 punchDuration, vibrato, 1.0f);
}

void CurrencyUI::WriteText() {
    CurrencyAmountText().SetText(AmountText(currencySign, currencyAmount));
}

}  // namespace VX::Managers::Menu
