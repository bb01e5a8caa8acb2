// A button that sells the next step of one upgrade line: pressable when the money
// covers the price, and for dancers and merges only when the running level's floor allows.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/events/EventArgs.h"
#include "framework/events/EventTypes.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace VX::GameMechanics::IncrementalIdle {

class UpgradeItemData;

class UpgradeButton : public engine::Component {
  public:
    /// The line this button sells.
    UpgradeItemData* item = nullptr;
    /// Raised after a sale. It also sets the kind: OnGirlUpgraded buys a dancer, RequestMerge
    /// merges, any other event is a plain line.
    Managers::Events::EventTypes UpgradeEvent = Managers::Events::EventTypes::OnIncomeUpgraded;
    /// Added to the scale along x and y at the peak of the punch after a sale.
    glm::vec2 punch{0.0f};
    int punchVibrato = 0;
    /// Seconds of real time.
    float punchDuration = 0;
    /// The alpha while the button cannot be pressed.
    float inactiveAlpha = 1;
    /// Shows the line's level.
    engine::Ref<engine::Text> level;
    /// Shows the price of the next step, or "Max".
    engine::Ref<engine::Text> price;

    /// Takes the canvas group of its object, listens permanently to the level load, the
    /// currency events and the floor events of its kind, and shows the line. Repeating it (the
    /// item panel does at every level load) keeps one listing per event.
    void Initialize();
    /// Shows level and price and makes the button pressable or not. The floor conditions read
    /// as false while no level that answers them is running: a dancer or merge is never sold
    /// without a floor to put it on. A change of currency 0 brings the balance to show.
    void SetupUI(Managers::Events::EventArgs* eventArgs = nullptr);
    /// The same refresh as SetupUI.
    void UpdateButton() { SetupUI(); }
    /// The press: buys a step, raises UpgradeEvent, punches, refreshes and buzzes. Nothing
    /// happens when the step cannot be bought, for want of money, levels or floor.
    void Upgrade();

    /// The punch of the last sale; it names no running tween once that has ended.
    const engine::Tween& PunchTween() const { return punchTween; }

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    enum class Kind { Dancer, Merge, Plain };

    Kind KindOf() const;
    /// The floor condition of the kind; always true for a plain line.
    bool FloorAllows() const;
    void Listen(Managers::Events::EventTypes eventType);
    void Punch();
    UpgradeItemData& Item() const;
    engine::CanvasGroup& Group() const;

    engine::Ref<engine::CanvasGroup> group;
    engine::Tween punchTween;
};

}  // namespace VX::GameMechanics::IncrementalIdle
