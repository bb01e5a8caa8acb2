// Boots the framework tests' data (or a copy a test has changed) up to the loaded club, and
// reaches the game panel, its currency displays and the drop effects from there.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/menu/CurrencyDropManager.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/MenuManager.h"
#include "tests/support/ScratchFolder.h"

namespace menu_test {

/// A data folder copied into a scratch folder, each listed file changed by its edit.
/// Held by the fixture before its engine, so the copy exists when the engine reads it.
class EditedData {
  public:
    using Edit = std::function<void(nlohmann::json&)>;

    explicit EditedData(std::filesystem::path source = DANCECLUB_FRAMEWORK_TEST_DATA_DIR)
        : source(std::move(source)) {}

    EditedData& Change(const std::string& file, const Edit& edit) {
        const std::filesystem::path path = Folder() / file;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        edit(json);
        std::ofstream(path) << json.dump(2);
        return *this;
    }

    const std::filesystem::path& Folder() {
        if (folder.empty()) {
            folder = scratch / "data";
            std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive);
        }
        return folder;
    }

  private:
    std::filesystem::path source;
    test_support::ScratchFolder scratch{"menu-test"};
    std::filesystem::path folder;
};

/// The object named `name` among `objects`, a scene's or an object's "children" list.
inline nlohmann::json& Named(nlohmann::json& objects, const std::string& name) {
    for (nlohmann::json& object : objects) {
        if (object["name"] == name) {
            return object;
        }
    }
    throw std::out_of_range("no object named " + name);
}

/// The scene's game panel object description.
inline nlohmann::json& GamePanelObject(nlohmann::json& managerScene) {
    return Named(Named(managerScene["objects"], "Menus")["children"], "GamePanel");
}

class MenuFixture : public FrameworkFixture {
  protected:
    MenuFixture() = default;
    explicit MenuFixture(const std::filesystem::path& dataFolder) : FrameworkFixture(dataFolder) {}

    /// Start-up, the club loaded and its wipe opened.
    void BootToLevel() {
        Boot(90);
        ASSERT_NE(engine.Scenes().GetScene("Club"), nullptr);
    }

    VX::Managers::Menu::GamePanel& Panel() {
        return VX::Managers::MainManager::Instance(engine).MenuManager().GamePanel();
    }
    VX::Managers::Menu::CurrencyUI& Display(int currencyId = 0) {
        return Panel().CurrencyPanel(currencyId);
    }
    std::string Shown(int currencyId = 0) {
        return Display(currencyId).CurrencyAmountText().GetText();
    }
    /// The object whose scale a display's punch moves.
    engine::SceneObject& PunchOf(VX::Managers::Menu::CurrencyUI& display) {
        return *display.GetObject().Find("Punch");
    }
    VX::Managers::CurrencyDropManager& Drops() {
        return VX::Managers::MainManager::Instance(engine).CurrencyDropManager();
    }
    float Balance(int currencyId = 0) {
        return Store().GetFloat("Currency" + std::to_string(currencyId));
    }
};

}  // namespace menu_test
