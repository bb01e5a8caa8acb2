// The boost's sign beside the money: "x2" (the boost's own income multiplier) shown while
// the boost is on and hidden when it ends.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Game {

class BoostBadge : public engine::Component {
  public:
    /// "x" and the multiplier, without trailing zeros: "x2", "x2.5".
    static std::string BadgeText(float multiplier);

    bool IsShown() const { return shown; }

    void OnStart() override;
    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    void boostStarted();
    void boostEnded();
    void Show(bool show);

    /// Hidden by its alpha, so that it keeps its place and its object stays active.
    engine::Ref<engine::Text> badge;
    bool shown = false;
};

}  // namespace Game
