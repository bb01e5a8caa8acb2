// Shared by the tests of the utility components: a bare engine with an empty scene, components
// set up from JSON before they wake, and frames stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "tests/support/Configure.h"

class ComponentFixture : public ::testing::Test {
  protected:
    ComponentFixture() {
        engine::Log::SetEchoToStderr(false);
        engine.Scenes().Register("Test", "Test", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Test");
    }
    ~ComponentFixture() override { engine::Log::SetEchoToStderr(true); }

    /// A root object of the scene holding a T set from `json`; its hooks run once it is placed,
    /// after the fields are set.
    template <class T>
    T& Place(std::string_view json = "{}", const std::string& name = "Object") {
        auto object = std::make_unique<engine::SceneObject>(name);
        T& component = object->AddComponent<T>();
        test_support::Configure(engine, component, json);
        engine.Scenes().GetActiveScene()->AddRoot(std::move(object));
        return component;
    }

    engine::SceneObject& AddRoot(const std::string& name) {
        return engine.Scenes().GetActiveScene()->AddRoot(
            std::make_unique<engine::SceneObject>(name));
    }

    void Frames(int count, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine.Step(delta);
        }
    }

    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::LogCapture log;
};
