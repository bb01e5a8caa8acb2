// A loaded scene with a main camera placed as the club's, objects added by position,
// and a recording painter: what tests of world drawing build on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldView.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/render/RecordingPainter.h"

namespace engine::test {

class WorldFixture : public ::testing::Test {
  protected:
    WorldFixture() {
        engine.Scenes().Register("World", "World", [](Scene&) {});
        engine.Scenes().LoadScene("World");
        SceneObject& object = AddObject("Camera", {0.0f, 9.0f, 12.0f});
        object.GetTransform().SetLocalEulerAngles({-37.0f, 0.0f, 0.0f});
        camera = &object.AddComponent<Camera>();
        camera->isMain = true;
    }

    SceneObject& AddObject(const std::string& name, const glm::vec3& position,
                           SceneObject* parent = nullptr) {
        auto object = std::make_unique<SceneObject>(name);
        object->GetTransform().SetLocalPosition(position);
        SceneObject& added = parent ? parent->AddChild(std::move(object))
                                    : engine.Scenes().GetActiveScene()->AddRoot(std::move(object));
        return added;
    }

    WorldView View() const { return WorldView(*camera, glm::vec2(painter.Size())); }
    /// Where the camera puts a world point, in pixels.
    glm::vec2 Screen(const glm::vec3& world) const {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }

    Engine engine{std::make_unique<MemoryPreferenceStore>()};
    Camera* camera = nullptr;
    RecordingPainter painter;
};

}  // namespace engine::test
