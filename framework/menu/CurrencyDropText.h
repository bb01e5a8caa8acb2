// The rising label of earned money, taken from the pool "CurrencyText": it fades
// out as it rises and is opaque again whenever it goes back to the pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace VX::Managers {

class CurrencyDropText : public engine::Component {
  public:
    /// Throws NullReferenceError when the reference is not set.
    engine::Text& TargetText() const;
    /// Drops a running fade, then fades the text's alpha from where it is to 0 over
    /// `duration` seconds of game time.
    void SetFade(float duration);

    /// Drops the fade and makes the text opaque at once, so the next use starts visible.
    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    engine::Ref<engine::Text> targetText;
    engine::Tween fadeTween;
};

}  // namespace VX::Managers
