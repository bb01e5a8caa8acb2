// The developer overlay of the club: F3 shows and hides it; while shown it reports the frame
// rate, the frame time, the floor's money per second and the boost, with display switches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Toggle;
}  // namespace engine

namespace VX::Utility {
class FPSText;
namespace Debugger {
class VXDebuggerCanvas;
}
}  // namespace VX::Utility

namespace Game {

class IncomeController;
class TapTapController;

class DebugOverlay : public engine::Component {
  public:
    bool IsShown() const { return shown; }
    /// What the running level's dancers earn per second of game time now, boost included;
    /// 0 while no level earns.
    float MoneyPerSecond();
    bool BoostActive();

    void OnCreate() override;
    void OnUpdate() override;
    void Describe(engine::Fields& fields) override;

  private:
    void Show(bool show);
    void Draw();
    void DrawStats(VX::Utility::Debugger::VXDebuggerCanvas& canvas);
    void RemoveStats(VX::Utility::Debugger::VXDebuggerCanvas& canvas);

    engine::Ref<VX::Utility::Debugger::VXDebuggerCanvas> debugger;
    /// Hides the whole overlay: no drawing, no pointer.
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<VX::Utility::FPSText> fps;
    engine::Ref<engine::Toggle> pointsToggle;
    engine::Ref<engine::Toggle> statsToggle;
    /// Found once per level.
    engine::Ref<IncomeController> income;
    engine::Ref<TapTapController> tapTap;
    bool shown = false;
    bool statsDrawn = false;
};

}  // namespace Game
