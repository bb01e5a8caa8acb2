// Shared by the tests of the timing utilities: a bare engine on an in-memory store, stepped by
// hand in the frame lengths a test gives, with its log captured.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

class TimingFixture : public ::testing::Test {
  protected:
    TimingFixture() { engine::Log::SetEchoToStderr(false); }
    ~TimingFixture() override { engine::Log::SetEchoToStderr(true); }

    /// One frame per real delta, in seconds.
    void Steps(std::initializer_list<double> deltas) {
        for (double delta : deltas) {
            engine.Step(delta);
        }
    }
    void Repeat(int frames, double delta) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(delta);
        }
    }

    engine::Clock& GetClock() { return engine.GetClock(); }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::LogCapture log;
};
