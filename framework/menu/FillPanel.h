// A bar that shows a fraction through the fill of its image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace VX::Utility {

class FillPanel : public engine::Component {
  public:
    /// `fillAmount` from 0 to 1.
    void SetFill(float fillAmount);

    void Describe(engine::Fields& fields) override;

  private:
    engine::Ref<engine::Image> fillImage;
};

}  // namespace VX::Utility
