// Shared by the engine core tests: an engine on an in-memory store, scenes built in
// code, and a component that writes "Label.Hook" for every hook into a shared log.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

namespace core_test {

using Log = std::vector<std::string>;

/// Records each hook; `react`, when set, runs after the record with the hook's name.
class Recorder : public engine::Component {
  public:
    Recorder(Log& log, std::string label) : log(log), label(std::move(label)) {}

    std::function<void(std::string_view hook)> react;

    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnAfterUpdate() override { Note("OnAfterUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnQuit() override { Note("OnQuit"); }
    void OnParentChanged() override { Note("OnParentChanged"); }

  private:
    void Note(std::string_view hook) {
        log.push_back(label + "." + std::string(hook));
        if (react) {
            // The reaction may destroy this component; work on a copy.
            auto action = react;
            action(hook);
        }
    }

    Log& log;
    std::string label;
};

/// The same, as a distinct type for lookups by type.
class OtherRecorder : public Recorder {
    using Recorder::Recorder;
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    /// A detached object carrying one recorder per label, in order.
    std::unique_ptr<engine::SceneObject> Node(const std::string& name,
                                              std::vector<std::string> labels = {}) {
        auto object = std::make_unique<engine::SceneObject>(name);
        for (std::string& label : labels) {
            object->AddComponent<Recorder>(log, std::move(label));
        }
        return object;
    }

    /// Registers scene `name` whose builder is `build`, and loads it (Single by default).
    engine::Scene& Load(const std::string& name, std::function<void(engine::Scene&)> build,
                        engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        engine.Scenes().Register(name, "scenes/" + name + ".json", std::move(build));
        return engine.Scenes().LoadScene(name, mode);
    }

    /// Takes the log so far, leaving it empty.
    Log Take() { return std::exchange(log, {}); }

    void Frame() { engine.Step(1.0 / 60.0); }

    static Recorder& RecorderOf(engine::SceneObject& object, std::size_t index = 0) {
        return dynamic_cast<Recorder&>(object.GetComponentAt(index));
    }

    Log log;
    engine::LogCapture capture;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

}  // namespace core_test
