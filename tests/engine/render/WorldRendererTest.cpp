// The renderer draws the live drawables through the main camera, farthest first, and
// an error in one drawable is logged once without stopping the others.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/WorldRenderer.h"
#include "tests/engine/render/WorldFixture.h"

namespace {

// Checks in what order and under what conditions the renderer calls the drawables of a scene. A
// Probe, when drawn, appends its object's name to one list the fixture owns, so after a draw that
// list is the draw order, and a name that is absent was skipped. AddProbe ties a probe to the
// list; positions, flags and bias have to be set before Draw() runs the renderer.
class Probe : public engine::WorldDrawable {
  public:
    void Draw(engine::Painter&, const engine::WorldView&) override {
        // The name is recorded before the throw, so a failing drawable still shows up in the list.
        drawn->push_back(GetObject().GetName());
        if (fails) {
            throw std::runtime_error("broken");
        }
    }

    std::vector<std::string>* drawn = nullptr;
    bool fails = false;
};

class WorldRendererTest : public engine::test::WorldFixture {
  protected:
    WorldRendererTest() { engine::Log::SetEchoToStderr(false); }
    ~WorldRendererTest() override { engine::Log::SetEchoToStderr(true); }

    Probe& AddProbe(const std::string& name, float z) {
        Probe& probe = AddObject(name, {0.0f, 0.0f, z}).AddComponent<Probe>();
        probe.drawn = &drawn;
        return probe;
    }
    void Draw() { renderer.Draw(engine, painter); }

    engine::WorldRenderer renderer;
    std::vector<std::string> drawn;
};

// The camera stands at z = 12 and looks towards negative z, so a lower z is farther away: -8, then
// 0, 1 and 4. Bias shares Near's place, but its 20 extra units of depth put it ahead of Far.
TEST_F(WorldRendererTest, FarthestFirstWithTiesInHierarchyOrder) {
    AddProbe("Near", 4.0f);
    AddProbe("Far", -8.0f);
    AddProbe("TiedFirst", 0.0f);
    AddProbe("Middle", 1.0f);
    AddProbe("TiedSecond", 0.0f);
    AddProbe("Bias", 4.0f).depthBias = 20.0f;
    Draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Bias", "Far", "TiedFirst", "TiedSecond", "Middle",
                                               "Near"}));
}

TEST_F(WorldRendererTest, InactiveObjectsAndDisabledDrawablesAreSkipped) {
    AddProbe("Shown", 0.0f);
    AddProbe("Inactive", 1.0f).GetObject().SetActive(false);
    AddProbe("Disabled", 2.0f).SetEnabled(false);
    engine::SceneObject& parent = AddObject("Parent", {0.0f, 0.0f, 0.0f});
    // AddProbe only makes roots, so the child is built by hand and needs its list pointer set. Its
    // own active flag stays on; only the parent's is cleared.
    Probe& child = AddObject("Child", {0.0f, 0.0f, 3.0f}, &parent).AddComponent<Probe>();
    child.drawn = &drawn;
    parent.SetActive(false);
    Draw();
    EXPECT_EQ(drawn, std::vector<std::string>{"Shown"});
}

TEST_F(WorldRendererTest, AnErrorIsLoggedOnceAndTheOthersStillDraw) {
    AddProbe("Before", -5.0f);
    AddProbe("Broken", 0.0f).fails = true;
    AddProbe("After", 5.0f);
    const std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
    Draw();
    Draw();
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"Before", "Broken", "After", "Before", "Broken", "After"}));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors + 1);
}

TEST_F(WorldRendererTest, WithoutAMainCameraNothingIsDrawn) {
    AddProbe("Probe", 0.0f);
    camera->isMain = false;
    Draw();
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
