// Each effect's pending record (its object, currency and amount) lives in its tween's
// completion, so any number of effects run and credit independently.
#include "framework/menu/CurrencyDropManager.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/events/EventRunner.h"
#include "framework/menu/CurrencyDropElementController.h"
#include "framework/menu/CurrencyDropText.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/MenuManager.h"
#include "framework/pool/PoolingManager.h"

namespace VX::Managers {
namespace {

using Pool::PoolID;

/// Checked before anything is drawn, so a missing camera leaves no copy lent out.
engine::Camera& MainCamera(engine::Engine& engine) {
    engine::Camera* camera = engine::Camera::Main(engine);
    if (!camera) {
        throw NullReferenceError(
            "CurrencyDropManager: no main camera to project the effect's world point with");
    }
    return *camera;
}

/// A move completes only right after writing to its target, so the copy a completing move
/// carried is there to name its engine; capturing the engine as well would make the callback
/// too large to keep without an allocation.
engine::Engine& EngineOf(const engine::SceneObject& copy) {
    return copy.GetScene()->GetServices().engine;
}

engine::SceneObject& Draw(engine::SceneObject* copy, PoolID poolId) {
    if (!copy) {
        throw NullReferenceError("CurrencyDropManager: pool \"" +
                                 std::string(engine::EnumName(poolId)) + "\" has no template");
    }
    return *copy;
}

template <class T>
T& Part(engine::SceneObject& copy, const char* type) {
    T* part = copy.GetComponent<T>();
    if (!part) {
        throw NullReferenceError("CurrencyDropManager: \"" + copy.GetName() + "\" has no " + type);
    }
    return *part;
}

/// The effects belong to the money display: the label rises over it as its child and the icon
/// flies to it. It is the game panel's, made when the menus start, which is after the currencies
/// and before any level whose dancers earn; an effect before that is refused with that reason.
Menu::CurrencyUI& Display(engine::Engine& engine, int currencyElementId) {
    const Menu::GamePanel& panel = MainManager::Instance(engine).MenuManager().GamePanel();
    if (panel.CurrencyPanelCount() == 0) {
        throw std::out_of_range(
            "CurrencyDropManager: the game panel has no currency display yet; the menus make "
            "them when they start");
    }
    return panel.CurrencyPanel(currencyElementId);
}

}  // namespace

void CurrencyDropManager::Describe(engine::Fields& fields) {
    fields.Add("fadeDuration", fadeDuration);
}

void CurrencyDropManager::CurrencyText(const glm::vec3& position, float increasingAmount,
                                       int currencyElementId, float) {
    engine::Engine& engine = GetEngine();
    const engine::Camera& camera = MainCamera(engine);
    engine::SceneObject& label =
        Draw(MainManager::Instance(engine).PoolingManager().GetGameObjectById(PoolID::CurrencyText),
             PoolID::CurrencyText);
    auto& text = Part<CurrencyDropText>(label, "CurrencyDropText");
    label.GetTransform().SetPosition(camera.WorldToScreenPoint(position));
    Menu::CurrencyUI& display = Display(engine, currencyElementId);
    // Named: a literal put before a temporary string draws a false -Wrestrict from GCC 12.
    const std::string amount =
        Menu::CurrencyUI::AmountText(display.CurrencySign(), increasingAmount);
    text.TargetText().SetText("+" + amount);
    label.SetParent(&display.GetObject(), true);
    text.SetFade(fadeDuration);

    const glm::vec3 risen = label.GetTransform().Position() + glm::vec3(0.0f, 100.0f, 0.0f);
    const engine::Ref<engine::SceneObject> copy = &label;
    engine.Tweens()
        .Move(label.GetTransform(), risen, fadeDuration)
        .SetEase(engine::Ease::OutSine, 5.0f)
        .OnComplete([copy, currencyElementId, increasingAmount] {
            if (engine::SceneObject* object = copy.Get()) {
                Events::EventRunner::EarnCurrency(EngineOf(*object), currencyElementId,
                                                  increasingAmount, false);
                object->SetActive(false);
            }
        });
}

void CurrencyDropManager::FlyCurrency(const glm::vec3& flyPosition, int increasingAmount,
                                      int currencyElementId) {
    engine::Engine& engine = GetEngine();
    const engine::Camera& camera = MainCamera(engine);
    engine::SceneObject& icon =
        Draw(MainManager::Instance(engine).PoolingManager().GetGameObjectById(PoolID::Currency),
             PoolID::Currency);
    auto& image = Part<engine::Image>(icon, "Image");
    icon.GetTransform().SetPosition(camera.WorldToScreenPoint(flyPosition));
    Menu::CurrencyUI& display = Display(engine, currencyElementId);
    image.SetSprite(display.CurrencyImage().Sprite());
    icon.SetParent(&display.GetObject(), true);

    const engine::Ref<engine::SceneObject> copy = &icon;
    engine.Tweens()
        .LocalMove(icon.GetTransform(), display.FlyCurrencyTargetTransform().LocalPosition(), 1.0f)
        .OnComplete([copy, currencyElementId, increasingAmount] {
            if (engine::SceneObject* object = copy.Get()) {
                engine::Engine& engine = EngineOf(*object);
                object->SetActive(false);
                Events::EventRunner::EarnCurrency(engine, currencyElementId,
                                                  static_cast<float>(increasingAmount), false);
            }
        });
}

void CurrencyDropManager::CurrencyDropElement(Managers::CurrencyDropElement currencyDropElement,
                                              const glm::vec3& startPosition, float targetScale,
                                              int increasingAmount, int currencyElementId,
                                              bool flyCurrency, float currencyEndDelay,
                                              float jumpPower, float jumpTime) {
    engine::SceneObject& pickup =
        Draw(MainManager::Instance(GetEngine())
                 .PoolingManager()
                 .GetGameObjectById(PoolID::CurrencyDropElement, startPosition,
                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(0.0f)),
             PoolID::CurrencyDropElement);
    Part<CurrencyDropElementController>(pickup, "CurrencyDropElementController")
        .GetCurrencyDropElement(currencyDropElement, startPosition, targetScale, increasingAmount,
                                currencyEndDelay, flyCurrency, currencyElementId, jumpPower,
                                jumpTime);
}

}  // namespace VX::Managers
