// The small 3D pickup of the pool "CurrencyDropElement": it pops up, jumps to the
// floor near where it started and, after a delay, turns into a flying icon or a label.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/menu/CurrencyDropElement.h"

namespace VX::Managers {

class CurrencyDropElementController : public engine::Component {
  public:
    /// Activates look `currencyDropElement` of dropElements and deactivates every other one.
    void SetCurrencyDropElement(Managers::CurrencyDropElement currencyDropElement);
    /// Runs the pickup: shows the look, grows it from zero at `startPosition` over 0.1 s and
    /// jumps it `jumpPower` high over `jumpTime` seconds to the floor (height 0) up to 1.5 units
    /// away along x and z. `currencyEndDelay` seconds after landing it hands over to the drop
    /// manager's FlyCurrency (when `flyCurrency`) or CurrencyText, then deactivates. Game time
    /// throughout; `targetScale` is not read.
    void GetCurrencyDropElement(Managers::CurrencyDropElement currencyDropElement,
                                const glm::vec3& startPosition, float targetScale,
                                int increasingAmount, float currencyEndDelay, bool flyCurrency,
                                int currencyElementId, float jumpPower, float jumpTime);

    /// A pickup taken back before it lands stops where it is and hands nothing over.
    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    /// The end of the pickup: its label or icon starts where it lies, and it goes back.
    void HandOver(int increasingAmount, bool flyCurrency, int currencyElementId);

    /// One look per CurrencyDropElement value, in its order.
    std::vector<engine::Ref<engine::SceneObject>> dropElements;
    engine::Tween scaleTween;
    engine::Tween jumpTween;
};

}  // namespace VX::Managers
