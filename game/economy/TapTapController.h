// Watches the presses: two within TapFrequence seconds start the boost, and it
// ends in the first frame without a press more than TapFrequence after the last.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/time/Subscription.h"
#include "framework/core/IInitializable.h"

namespace Game {

class TapTapController : public engine::Component, public VX::IInitializable {
  public:
    /// Seconds of game time.
    float TapFrequence = 0.5f;

    void Initialize() override;
    /// LevelStart: starts the per-frame check.
    void disposeTapCheck();
    void levelFail();
    void tapCheckHandler(std::int64_t frame);

    bool DoubleActive() const { return doubleActive; }

    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    /// Game time of the last press that counted. Kept in double and compared with the clock's
    /// tolerance, so presses exactly TapFrequence apart count however the frames summed up.
    double lastTappedTime = 0;
    engine::Subscription tapCheckRX;
    bool doubleActive = false;
};

}  // namespace Game
