// FPSText: the frame rate, smoothed over recent frames, written into a text each frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace VX::Utility {

class FPSText : public engine::Component {
  public:
    engine::Ref<engine::Text> fpsText;

    /// The smoothed frame time in real seconds; 0 before the first frame.
    float DeltaTime() const { return deltaTime; }

    void OnUpdate() override;
    void Describe(engine::Fields& fields) override;

  private:
    float deltaTime = 0;
};

}  // namespace VX::Utility
