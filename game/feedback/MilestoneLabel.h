// "Level N dancer!" over a dancer whose level the save reaches for the first time: it
// follows the dancer for a moment and fades, with a longer pulse than a purchase's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace Game {

class Dancer;

class MilestoneLabel : public engine::Component {
  public:
    /// Real seconds the label stays before it has faded.
    static constexpr float seconds = 1.6f;
    /// Pixels above the dancer's earning point.
    static constexpr float lift = 40.0f;

    /// The label over `dancer`; nothing when the scenes hold no MilestoneLabel.
    static void Show(engine::Engine& engine, Dancer& dancer);

    void Announce(Dancer& dancer);
    bool IsShowing() const;

    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    void Hide();

    engine::Ref<engine::Text> label;
    engine::Ref<Dancer> followed;
    engine::Tween fadeTween;
};

}  // namespace Game
