// The boost check reads the pointer once a frame, after the frame's input has
// been dispatched, on game time.
#include "game/economy/TapTapController.h"

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/time/TimerRunner.h"
#include "engine/ui/UserInterface.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "game/dance/DanceEvents.h"

namespace Game {

using VX::Managers::Events::EventTypes;

// Failure and success share one handler, since both merely stop the check.
void TapTapController::Initialize() {
    VX::Managers::Events::EventManager& bus =
        VX::Managers::MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::LevelStart>(this, &TapTapController::disposeTapCheck, true);
    bus.Listen<EventTypes::LevelFail>(this, &TapTapController::levelFail, true);
    bus.Listen<EventTypes::LevelSuccess>(this, &TapTapController::levelFail, true);
}

// Any earlier check is dropped before the new one starts, so a repeated LevelStart never leaves
// two handlers reading the same press.
void TapTapController::disposeTapCheck() {
    tapCheckRX.Dispose();
    tapCheckRX = GetEngine()
                     .Timers()
                     .EveryFrame([this](std::uint64_t frame) {
                         tapCheckHandler(static_cast<std::int64_t>(frame));
                     })
                     .AddToUntilDisabled(*this);
}

void TapTapController::levelFail() {
    tapCheckRX.Dispose();
}

// With TapFrequence 0.5, presses at 1.0 and 1.4 are 0.4 apart and start the boost; without another
// press it ends in the first frame past 1.9, plus the tolerance.
void TapTapController::tapCheckHandler(std::int64_t) {
    const double now = GetEngine().GetClock().GameTime();
    const double window = TapFrequence + engine::Clock::tolerance;
    if (GetEngine().Ui().Pointer().WentDownThisFrame()) {
        if (now - lastTappedTime <= window) {
            // Raised for every press that comes in time, also while the boost is already on, so
            // listeners must bear repeats.
            EventRunner::OnDoubleTapStart(GetEngine());
            doubleActive = true;
            lastTappedTime = now;
        } else if (!doubleActive) {
            // A first or late press opens a new window. While the boost is on, a late press
            // doesn't move the time, so it can't prolong the boost.
            lastTappedTime = now;
        }
    } else if (doubleActive && now - lastTappedTime > window) {
        // Clearing doubleActive afterwards keeps the end from being raised again in the following
        // frames.
        EventRunner::OnDoubleTapEnd(GetEngine());
        doubleActive = false;
    }
}

void TapTapController::OnDisable() {
    tapCheckRX.Dispose();
}

void TapTapController::Describe(engine::Fields& fields) {
    fields.Add("TapFrequence", TapFrequence);
}

}  // namespace Game
