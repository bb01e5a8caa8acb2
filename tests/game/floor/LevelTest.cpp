// The level root makes itself the running level and starts its controllers in
// hierarchy order, skipping inactive objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/IInitializable.h"
#include "framework/core/MainManager.h"
#include "framework/scene/GameManager.h"
#include "game/floor/Level.h"
#include "game/menu/UpgradePanel.h"
#include "tests/game/GameFixture.h"

namespace {

// Filled by each Controller as it starts, in the order of the calls. It lives outside the fixture,
// so a test has to clear it first.
std::vector<std::string> initialized;

// A component that only records its name when it is initialized, so the list shows both the order
// and who was left out.
class Controller : public engine::Component, public VX::IInitializable {
  public:
    explicit Controller(std::string name) : name(std::move(name)) {}
    void Initialize() override { initialized.push_back(name); }

  private:
    std::string name;
};

class LevelTest : public GameFixture<> {};

TEST_F(LevelTest, ControllersStartInHierarchyOrderWithoutInactiveObjects) {
    initialized.clear();
    Boot();
    // The function builds the scene when LoadScene asks for it, not here.
    engine.Scenes().Register("TestLevel", "TestLevel", [](engine::Scene& scene) {
        auto root = std::make_unique<engine::SceneObject>("Level");
        root->AddComponent<Level>();
        root->AddComponent<Controller>("RootController");
        auto dancers = std::make_unique<engine::SceneObject>("Dancers");
        dancers->AddComponent<Controller>("Dancers");
        auto sleeping = std::make_unique<engine::SceneObject>("Sleeping");
        sleeping->AddComponent<Controller>("Sleeping");
        // Only this object is inactive, so "Sleeping" must be missing from the list.
        sleeping->SetActive(false);
        auto areas = std::make_unique<engine::SceneObject>("Areas");
        auto nested = std::make_unique<engine::SceneObject>("Nested");
        nested->AddComponent<Controller>("Nested");
        areas->AddChild(std::move(nested));
        // Added after the child on purpose of the order check: "Areas" must still start before
        // "Nested", because a parent's controllers come before its children's, whatever was built
        // first.
        areas->AddComponent<Controller>("Areas");
        root->AddChild(std::move(dancers));
        root->AddChild(std::move(sleeping));
        root->AddChild(std::move(areas));
        scene.AddRoot(std::move(root));
    });
    // Additive loading keeps the scenes from Boot, among them the menu panel that is looked up
    // below.
    engine::Scene& level = engine.Scenes().LoadScene("TestLevel", engine::LoadSceneMode::Additive);
    Level* root = level.GetRoot(0).GetComponent<Level>();
    // The menu panel sets its dance buttons up on the level's dance floor, which this level
    // does not have.
    engine.FindFirstActive<UpgradePanel>()->GetObject().SetActive(false);

    VX::VXBehaviour::Initialize(engine);

    // Depth first: the root, then each active child in the order it was added, with its own
    // children right after it.
    EXPECT_EQ(initialized,
              (std::vector<std::string>{"RootController", "Dancers", "Areas", "Nested"}));
    EXPECT_EQ(VX::Managers::MainManager::Instance(engine).GameManager().ActiveLevel.Get(), root);
}

}  // namespace
