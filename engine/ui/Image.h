// A sprite drawn over the object's rectangle, tinted by its colour and filled up to
// a fraction (bars and wipes).
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    Image() : Graphic(true) {}

    /// The sprite's name; empty draws a plain rectangle of the colour.
    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string name) { sprite = std::move(name); }
    /// The drawn share of the image, clamped to [0, 1].
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    void Describe(Fields& fields) override;

  private:
    std::string sprite;
    float fillAmount = 1.0f;
};

}  // namespace engine
