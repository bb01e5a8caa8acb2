// Shows earned money where it was earned (a rising label, a flying icon or a jumping
// pickup), promises it to the currency manager at once and settles it when the effect ends.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "framework/menu/CurrencyDropElement.h"

namespace VX::Managers {

/// Every effect projects its world point through the main camera and throws
/// NullReferenceError when there is none; `currencyElementId` is the index of a currency and of
/// its display on the game panel. The objects come from the pools and go back on deactivation.
class CurrencyDropManager : public engine::Component {
  public:
    /// A label "+" sign and amount over the display of the currency, rising 100 pixels from the
    /// screen point of `position` while it fades over fadeDuration; then earns `increasingAmount`
    /// and goes back to the pool. `targetScale` is not read.
    void CurrencyText(const glm::vec3& position, float increasingAmount, int currencyElementId,
                      float targetScale);
    /// A label "+" sign and amount flying from the screen point `screenPosition` to the display's
    /// fly target in one second, fading over its last half; then it earns `increasingAmount`
    /// and goes back to the pool. Under reduced motion it fades where it is, in the same time.
    void FlyCurrencyText(const glm::vec3& screenPosition, float increasingAmount,
                         int currencyElementId);
    /// The currency's icon flying from the screen point of `flyPosition` to the display's fly
    /// target in one second; then it goes back to the pool and earns `increasingAmount`. Under
    /// reduced motion it stays where it appeared for that second.
    void FlyCurrency(const glm::vec3& flyPosition, int increasingAmount, int currencyElementId);
    /// A pickup of look `currencyDropElement` jumping out of `startPosition` (see
    /// CurrencyDropElementController::GetCurrencyDropElement). `targetScale` is not read.
    void CurrencyDropElement(Managers::CurrencyDropElement currencyDropElement,
                             const glm::vec3& startPosition, float targetScale,
                             int increasingAmount, int currencyElementId, bool flyCurrency,
                             float currencyEndDelay, float jumpPower, float jumpTime);

    /// Settles every open promise, before the quit kills the tweens that would have.
    void OnQuit() override;
    void Describe(engine::Fields& fields) override;

  private:
    float fadeDuration = 1.0f;
};

}  // namespace VX::Managers
