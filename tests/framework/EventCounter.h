// Counts the raises of one event on the hub's bus, for tests that check how often
// something was announced.
#pragma once

#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

struct EventCounter {
    int count = 0;

    void OnEvent(VX::Managers::Events::EventArgs*) { ++count; }

    /// Counts every raise of `event` on `engine`'s hub from now on. The bus holds the counter by
    /// address, so it must stay where it is while the bus lives.
    void Listen(engine::Engine& engine, VX::Managers::Events::EventTypes event) {
        VX::Managers::MainManager::Instance(engine).EventManager().Register(
            event, VX::Managers::Events::SimpleCallback(this, &EventCounter::OnEvent), false);
    }
};
