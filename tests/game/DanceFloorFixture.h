// Boots the real game on a copy of the data whose club is a bare floor: the level
// root with a dancer controller on the real dance list, plus what a test adds.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/menu/MenuFixture.h"
#include "framework/scene/GameManager.h"
#include "game/dance/DanceEvents.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"
#include "game/menu/DanceButtonController.h"
#include "game/menu/DanceButtons.h"
#include "game/menu/UpgradePanel.h"
#include "tests/game/GameFixture.h"

namespace Game {

/// Dances print by name in failure messages.
inline void PrintTo(Dances dance, std::ostream* out) {
    *out << engine::EnumName(dance);
}

}  // namespace Game

namespace dance_test {

/// The dances raised on ChangeDance while it listens.
class DanceLog {
  public:
    void Heard(VX::Managers::Events::EventArgs* args) {
        raised.push_back(VX::Managers::Events::ArgsAs<Game::DanceArgs>(args).value);
    }
    std::vector<Game::Dances> raised;
};

struct Floor {
    /// More children of the level root, after the dancer controller.
    nlohmann::json children = nlohmann::json::array();
    /// Further changes to the copied data.
    std::function<void(menu_test::EditedData&)> edit = nullptr;
};

class DanceFloorFixture : private menu_test::EditedData,
                          public GameFixture<menu_test::MenuFixture> {
  protected:
    explicit DanceFloorFixture(const Floor& floor = {})
        : EditedData(DANCECLUB_SOURCE_DATA_DIR), GameFixture(Edited(*this, floor)) {}

    ~DanceFloorFixture() override {
        if (listening) {
            Bus().Unregister(VX::Managers::Events::EventTypes::ChangeDance, Listener());
        }
    }

    VX::Managers::Events::EventManager& Bus() {
        return VX::Managers::MainManager::Instance(engine).EventManager();
    }
    UpgradePanel& Menu() {
        return dynamic_cast<UpgradePanel&>(
            VX::Managers::MainManager::Instance(engine).MenuManager().UpgradePanel());
    }
    Game::DanceButtonController& Controller() { return *Menu().DanceButtonsController(); }
    Game::DanceButtons& Button(Game::Dances dance) {
        Game::DanceButtons* button = Controller().DanceButton(dance);
        if (!button) {
            throw std::out_of_range("no button for " + std::string(engine::EnumName(dance)));
        }
        return *button;
    }
    Game::DancerController& Dancers() { return Level::Active(engine).Dancers(); }
    /// The child object `name` of the dance's button.
    engine::SceneObject& Part(Game::Dances dance, const char* name) {
        return *Button(dance).GetObject().Find(name);
    }
    std::string TextOf(Game::Dances dance, const char* part) {
        return Part(dance, part).GetComponent<engine::Text>()->GetText();
    }

    /// Records every ChangeDance from now on.
    void Listen() {
        Bus().Register(VX::Managers::Events::EventTypes::ChangeDance, Listener(), false);
        listening = true;
    }

    /// What the script command `click NAME` does.
    void Click(const std::string& name) {
        const std::optional<glm::vec2> centre = engine.Ui().FindVisibleElementCenter(name);
        ASSERT_TRUE(centre) << name << " is not visible";
        engine.Ui().Pointer().Press(*centre);
        engine.Ui().Pointer().Release(*centre);
        Steps(1);
    }

    /// Steps until a level root other than `previous` runs, for at most ten seconds.
    void StepUntilNewLevel(const Level* previous) {
        for (int frame = 0; frame < 600; ++frame) {
            Steps(1);
            auto* level = dynamic_cast<Level*>(
                VX::Managers::MainManager::Instance(engine).GameManager().ActiveLevel.Get());
            if (level && level != previous) {
                return;
            }
        }
        FAIL() << "no new level was loaded";
    }

    DanceLog dances;

  private:
    bool listening = false;

    VX::Managers::Events::SimpleCallback Listener() {
        return VX::Managers::Events::SimpleCallback(&dances, &DanceLog::Heard);
    }

    static std::filesystem::path Edited(menu_test::EditedData& data, const Floor& floor) {
        nlohmann::json children = nlohmann::json::array(
            {{{"name", "DancerController"},
              {"components",
               {{{"type", "DancerController"}, {"danceData", {{"$asset", "DanceData"}}}},
                {{"type", "AudioSource"}}}}}});
        for (const nlohmann::json& child : floor.children) {
            children.push_back(child);
        }
        data.Change("scenes/Levels/Club.json", [&](nlohmann::json& club) {
            club["objects"] = nlohmann::json::array({{{"name", "Level"},
                                                      {"components", {{{"type", "Level"}}}},
                                                      {"children", children}}});
        });
        if (floor.edit) {
            floor.edit(data);
        }
        return data.Folder();
    }
};

}  // namespace dance_test
