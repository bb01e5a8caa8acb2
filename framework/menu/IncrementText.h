// A text that counts a whole number from one value to another, between fixed
// words before and after it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

class IncrementText : public engine::Component {
  public:
    /// Drops a running count, then counts from `from` to `to` over `duration` seconds of real
    /// time, writing `before`, the value truncated toward zero, and `after` at every change.
    /// Throws NullReferenceError when myText is not set.
    void SetValue(float from, float to);

    void Describe(engine::Fields& fields) override;

  private:
    void Write(float value);

    engine::Ref<engine::Text> myText;
    /// Seconds of real time.
    float duration = 1.0f;
    engine::Ease ease = engine::Ease::OutQuad;
    std::string before;
    std::string after;
    engine::Tween incrementTween;
    /// The number the count is at.
    float value = 0;
};
