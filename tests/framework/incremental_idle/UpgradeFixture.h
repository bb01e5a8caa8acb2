// The hub booted up to the club, with a stand-in level root whose floor answers are
// set by the test, and upgrade buttons built in code in the manager scene.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/FrameworkFixture.h"
#include "framework/TestFloor.h"
#include "framework/core/MainManager.h"
#include "framework/core/VXBehaviour.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"
#include "framework/incremental_idle/UpgradeButton.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/scene/GameManager.h"

namespace upgrade_test {

using VX::GameMechanics::IncrementalIdle::UpgradeButton;
using VX::GameMechanics::IncrementalIdle::UpgradeItemData;
using VX::Managers::MainManager;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventRunner;
using VX::Managers::Events::EventTypes;
using VX::Managers::Events::SimpleCallback;

/// Counts the raises of the events it is registered for.
struct Counter {
    int count = 0;
    void OnEvent(EventArgs*) { ++count; }
};

class UpgradeFixture : public FrameworkFixture {
  protected:
    UpgradeFixture() { UseEmptyClub(); }
    explicit UpgradeFixture(const std::filesystem::path& dataFolder)
        : FrameworkFixture(dataFolder) {}

    /// Start-up and the club loaded, then the stand-in floor as the running level.
    void BootToFloor() {
        Boot(90);
        ASSERT_NE(engine.Scenes().GetScene("Club"), nullptr);
        floor = &Manager()
                     .AddRoot(std::make_unique<engine::SceneObject>("Floor"))
                     .AddComponent<TestFloor>();
        MainManager::Instance(engine).GameManager().ActiveLevel = floor;
    }

    engine::Scene& Manager() { return *engine.Scenes().GetScene("ManagerScene"); }

    /// The data asset, read from the store.
    UpgradeItemData& Line(const char* asset) {
        auto& line = engine.Assets().Load<UpgradeItemData>(asset);
        line.Initialize();
        return line;
    }

    /// A button object of the manager scene with its canvas group and its two texts, selling
    /// `line` and raising `event`, not yet initialized.
    UpgradeButton& MakeButton(UpgradeItemData& line, EventTypes event) {
        auto object = std::make_unique<engine::SceneObject>(line.name + "Button");
        object->AddComponent<engine::CanvasGroup>();
        UpgradeButton& button = object->AddComponent<UpgradeButton>();
        button.item = &line;
        button.UpgradeEvent = event;
        button.punch = {0.15f, 0.15f};
        button.punchVibrato = 8;
        button.punchDuration = 0.3f;
        button.inactiveAlpha = 0.5f;
        button.level = &object->AddChild(std::make_unique<engine::SceneObject>("Level"))
                            .AddComponent<engine::Text>();
        button.price = &object->AddChild(std::make_unique<engine::SceneObject>("Price"))
                            .AddComponent<engine::Text>();
        Manager().AddRoot(std::move(object));
        return button;
    }
    /// MakeButton, then Initialize.
    UpgradeButton& Button(const char* asset, EventTypes event) {
        UpgradeButton& button = MakeButton(Line(asset), event);
        button.Initialize();
        return button;
    }

    const engine::CanvasGroup& Group(const UpgradeButton& button) {
        return *button.GetObject().GetComponent<engine::CanvasGroup>();
    }
    bool Pressable(const UpgradeButton& button) { return Group(button).Interactable(); }
    float Alpha(const UpgradeButton& button) { return Group(button).Alpha(); }
    const std::string& LevelShown(const UpgradeButton& button) { return button.level->GetText(); }
    const std::string& PriceShown(const UpgradeButton& button) { return button.price->GetText(); }

    /// How often the button's refresh is listed on the event.
    int Listings(UpgradeButton& button, EventTypes event) {
        const auto listed = MainManager::Instance(engine).EventManager().GetCallbacks(event);
        return static_cast<int>(
            std::ranges::count(listed, SimpleCallback(&button, &UpgradeButton::SetupUI)));
    }

    float Money() { return MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount; }
    void Earn(float amount) { EventRunner::EarnCurrency(engine, 0, amount, false); }
    void Raise(EventTypes event) {
        MainManager::Instance(engine).EventManager().InvokeEvent(event, nullptr);
    }

    TestFloor* floor = nullptr;
};

}  // namespace upgrade_test
