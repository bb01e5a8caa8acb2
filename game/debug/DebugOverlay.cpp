// The switches are drawn with their own state fed back, so a click on one is kept by the next
// frame's drawing instead of being undone.
#include "game/debug/DebugOverlay.h"

#include <cstdio>
#include <string>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/debugger/VXDebuggerCanvas.h"
#include "framework/scene/GameManager.h"
#include "framework/utility/FPSText.h"
#include "game/debug/DebugView.h"
#include "game/economy/FloorIncome.h"
#include "game/economy/IncomeController.h"
#include "game/economy/TapTapController.h"
#include "game/floor/Level.h"

namespace Game {
namespace {

using VX::Utility::Debugger::VXDebuggerCanvas;

// Draws a developer overlay anew on each frame while it is shown, and toggles it with F3. Hiding
// only changes the canvas group, so labels and switches drawn earlier stay in place, and Draw
// stops running until the next F3. The elements are identified by name on the debugger canvas, and
// the switches and the frame rate text are kept in references so that their current state can be
// passed into the next drawing. The stats lines are drawn or removed according to their switch.
constexpr glm::vec4 valueColor{1.0f, 1.0f, 0.4f, 1.0f};
constexpr int fontSize = 24;
constexpr float left = 16.0f;
constexpr float top = -130.0f;
constexpr float lineHeight = 34.0f;
constexpr glm::vec2 lineSize{360.0f, 30.0f};

/// The rectangle of line `line` from the top, in the overlay's upper-left corner.
engine::Rect Line(int line) {
    return {{left, top - lineHeight * static_cast<float>(line)}, lineSize};
}

/// The first active T of the loaded scenes, searched for again only once `found` has gone:
/// the search walks the whole club.
template <class T>
T* FindOnce(engine::Engine& engine, engine::Ref<T>& found) {
    // Only a successful search is remembered. While no active T exists, every call walks the
    // scenes again.
    if (!found) {
        found = engine.FindFirstActive<T>();
    }
    return found.Get();
}

std::string Format(const char* format, double value) {
    char buffer[64];
    // The size limit cuts a longer result to 63 characters plus the terminating zero.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

void DebugOverlay::OnCreate() {
    Show(false);
}

void DebugOverlay::OnUpdate() {
    if (GetEngine().Keyboard().WentDown(engine::Key::F3)) {
        Show(!shown);
    }
    // Checked after the key, so the press that shows the overlay also draws it in the same frame.
    if (shown) {
        Draw();
    }
}

void DebugOverlay::Show(bool show) {
    shown = show;
    engine::CanvasGroup& hider = VX::Required(group, *this, "group");
    hider.SetAlpha(show ? 1.0f : 0.0f);
    hider.SetInteractable(show);
    hider.SetBlocksRaycasts(show);
}

void DebugOverlay::Draw() {
    VXDebuggerCanvas& canvas = VX::Required(debugger, *this, "debugger");
    VX::Utility::FPSText& counter = VX::Required(fps, *this, "fps");
    canvas.DrawText("FpsLabel", Line(0), Anchors::TopLeft, "FPS", valueColor, fontSize,
                    engine::FontStyle::Bold);
    // The counter writes the number; drawing hands its own text back to keep it.
    const engine::Text* shownFps = counter.fpsText.Get();
    engine::Text& fpsValue =
        canvas.DrawText("FpsText", {Line(0).position + glm::vec2(80.0f, 0.0f), lineSize},
                        Anchors::TopLeft, shownFps ? shownFps->GetText() : std::string(),
                        valueColor, fontSize, engine::FontStyle::Bold);
    // Points the counter at the text on this canvas, so its next number lands there and is read
    // back by the following Draw.
    counter.fpsText = &fpsValue;

    // Before the switch exists, the stored setting decides its first state; afterwards the switch
    // itself does.
    const bool points = pointsToggle ? pointsToggle->IsOn() : DebugView::ShowPoints(GetEngine());
    pointsToggle =
        &canvas.DrawToggle("ShowPointsToggle", Line(4), Anchors::TopLeft, points, "Show points");
    // Written on every drawn frame, so while the overlay is shown the switch overrides a value set
    // elsewhere.
    DebugView::SetShowPoints(GetEngine(), pointsToggle->IsOn());

    const bool stats = statsToggle ? statsToggle->IsOn() : true;
    statsToggle =
        &canvas.DrawToggle("ShowStatsToggle", Line(5), Anchors::TopLeft, stats, "Show stats");
    if (statsToggle->IsOn()) {
        DrawStats(canvas);
    } else if (statsDrawn) {
        // statsDrawn limits the removal to the first frame after the switch goes off.
        RemoveStats(canvas);
    }
}

void DebugOverlay::DrawStats(VXDebuggerCanvas& canvas) {
    // Unscaled time keeps the figure a real frame time when game time is slowed or paused; 0.016 s
    // shows as 16.0 ms.
    const double frameMs = GetEngine().GetClock().UnscaledDeltaTime() * 1000.0;
    canvas.DrawText("FrameTimeText", Line(1), Anchors::TopLeft, Format("Frame %.1f ms", frameMs),
                    valueColor, fontSize, engine::FontStyle::Normal);
    canvas.DrawText("MoneyText", Line(2), Anchors::TopLeft,
                    Format("Money/s %.2f", MoneyPerSecond()), valueColor, fontSize,
                    engine::FontStyle::Normal);
    canvas.DrawText("BoostText", Line(3), Anchors::TopLeft,
                    BoostActive() ? "Boost on" : "Boost off", valueColor, fontSize,
                    engine::FontStyle::Normal);
    statsDrawn = true;
}

void DebugOverlay::RemoveStats(VXDebuggerCanvas& canvas) {
    canvas.RemoveText("FrameTimeText");
    canvas.RemoveText("MoneyText");
    canvas.RemoveText("BoostText");
    statsDrawn = false;
}

float DebugOverlay::MoneyPerSecond() {
    IncomeController* line = FindOnce(GetEngine(), income);
    // Gives null both without an active level and when the active one is not a Level; either way
    // the rate reads 0.
    auto* level = dynamic_cast<Level*>(
        VX::Managers::MainManager::Instance(GetEngine()).GameManager().ActiveLevel.Get());
    if (line == nullptr || level == nullptr || !line->IsEarning()) {
        return 0.0f;
    }
    // One income signal a second.
    return FloorIncome(*level, *line, true);
}

bool DebugOverlay::BoostActive() {
    const TapTapController* taps = FindOnce(GetEngine(), tapTap);
    return taps != nullptr && taps->DoubleActive();
}

void DebugOverlay::Describe(engine::Fields& fields) {
    fields.Add("debugger", debugger);
    fields.Add("group", group);
    fields.Add("fps", fps);
}

}  // namespace Game
