// Each effect's money is promised to the currency manager when the effect starts, and its
// tween's completion settles the promise, so any number of effects run and credit independently.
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
#include "framework/menu/CurrencyDropElementController.h"
#include "framework/menu/CurrencyDropText.h"
#include "framework/menu/CurrencyUI.h"
#include "framework/menu/GamePanel.h"
#include "framework/menu/MenuManager.h"
#include "framework/persistence/CurrencyManager.h"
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

/// A label from the pool showing "+" and `amount` at the screen point `screenPoint`, made a child
/// of the display it belongs to.
CurrencyDropText& DrawLabel(engine::Engine& engine, const glm::vec3& screenPoint, float amount,
                            int currencyElementId) {
    engine::SceneObject& label =
        Draw(MainManager::Instance(engine).PoolingManager().GetGameObjectById(PoolID::CurrencyText),
             PoolID::CurrencyText);
    auto& text = Part<CurrencyDropText>(label, "CurrencyDropText");
    label.GetTransform().SetPosition(screenPoint);
    Menu::CurrencyUI& display = Display(engine, currencyElementId);
    text.TargetText().SetText("+" + Menu::CurrencyUI::AmountText(display.CurrencySign(), amount));
    label.SetParent(&display.GetObject(), true);
    return text;
}

Currencies::CurrencyManager& Ledger(engine::Engine& engine) {
    return MainManager::Instance(engine).CurrencyManager();
}

/// The completion of a label's move: the promise is settled once the label has arrived.
auto SettleOnArrival(engine::SceneObject& label, engine::SlotId ticket) {
    const engine::Ref<engine::SceneObject> copy = &label;
    return [copy, ticket] {
        if (engine::SceneObject* object = copy.Get()) {
            Ledger(EngineOf(*object)).Settle(ticket);
            object->SetActive(false);
        }
    };
}

}  // namespace

void CurrencyDropManager::Describe(engine::Fields& fields) {
    fields.Add("fadeDuration", fadeDuration);
}

void CurrencyDropManager::OnQuit() {
    Ledger(GetEngine()).SettleAll();
}

void CurrencyDropManager::CurrencyText(const glm::vec3& position, float increasingAmount,
                                       int currencyElementId, float) {
    engine::Engine& engine = GetEngine();
    const engine::Camera& camera = MainCamera(engine);
    CurrencyDropText& text =
        DrawLabel(engine, camera.WorldToScreenPoint(position), increasingAmount, currencyElementId);
    const engine::SlotId ticket = Ledger(engine).Promise(currencyElementId, increasingAmount);
    text.SetFade(fadeDuration);
    engine::Transform& label = text.GetTransform();
    const float rise = engine.Tweens().ReducedMotion() ? 0.0f : 100.0f;
    const glm::vec3 risen = label.Position() + glm::vec3(0.0f, rise, 0.0f);
    engine.Tweens()
        .Move(label, risen, fadeDuration)
        .SetEase(engine::Ease::OutSine, 5.0f)
        .OnComplete(SettleOnArrival(text.GetObject(), ticket));
}

void CurrencyDropManager::FlyCurrencyText(const glm::vec3& screenPosition, float increasingAmount,
                                          int currencyElementId) {
    static constexpr float flight = 1.0f;
    engine::Engine& engine = GetEngine();
    CurrencyDropText& text = DrawLabel(engine, screenPosition, increasingAmount, currencyElementId);
    const engine::SlotId ticket = Ledger(engine).Promise(currencyElementId, increasingAmount);
    engine::Transform& label = text.GetTransform();
    const glm::vec3 target =
        engine.Tweens().ReducedMotion()
            ? label.LocalPosition()
            : Display(engine, currencyElementId).FlyCurrencyTargetTransform().LocalPosition();
    engine.Tweens().Delay(flight / 2).OnComplete([copy = engine::Ref<CurrencyDropText>(&text)] {
        if (CurrencyDropText* fading = copy.Get()) {
            fading->SetFade(flight / 2);
        }
    });
    engine.Tweens()
        .LocalMove(label, target, flight)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(SettleOnArrival(text.GetObject(), ticket));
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
    const engine::SlotId ticket =
        Ledger(engine).Promise(currencyElementId, static_cast<float>(increasingAmount));

    const engine::Ref<engine::SceneObject> copy = &icon;
    // Under reduced motion the icon waits where it appeared for the flight's time.
    const glm::vec3 target = engine.Tweens().ReducedMotion()
                                 ? icon.GetTransform().LocalPosition()
                                 : display.FlyCurrencyTargetTransform().LocalPosition();
    engine.Tweens().LocalMove(icon.GetTransform(), target, 1.0f).OnComplete([copy, ticket] {
        if (engine::SceneObject* object = copy.Get()) {
            engine::Engine& engine = EngineOf(*object);
            object->SetActive(false);
            Ledger(engine).Settle(ticket);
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
