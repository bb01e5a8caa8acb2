// The end delay is bound to the pickup's disable, so a pickup taken back early never
// credits and never shows its label or icon.
#include "framework/menu/CurrencyDropElementController.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/menu/CurrencyDropManager.h"

namespace VX::Managers {
namespace {

/// How far, in world units along x and along z, a pickup may land from where it started.
constexpr float landingSpread = 1.5f;
/// Seconds the pickup takes to grow from nothing to its full size.
constexpr float growTime = 0.1f;

}  // namespace

void CurrencyDropElementController::Describe(engine::Fields& fields) {
    fields.Add("dropElements", dropElements);
}

void CurrencyDropElementController::SetCurrencyDropElement(
    Managers::CurrencyDropElement currencyDropElement) {
    // The value is used directly as an index: Diamond is 1, so only dropElements[1] is active. A
    // value beyond the list switches every look off, and an empty entry throws.
    const auto shown = static_cast<std::size_t>(currencyDropElement);
    for (std::size_t i = 0; i < dropElements.size(); ++i) {
        Required(dropElements[i], *this, "dropElements[" + std::to_string(i) + "]")
            .SetActive(i == shown);
    }
}

void CurrencyDropElementController::GetCurrencyDropElement(
    Managers::CurrencyDropElement currencyDropElement, const glm::vec3& startPosition, float,
    int increasingAmount, float currencyEndDelay, bool flyCurrency, int currencyElementId,
    float jumpPower, float jumpTime) {
    // Tweens left from an earlier run are finished before the new state is written, so they cannot
    // overwrite the scale and position set below.
    scaleTween.Complete();
    jumpTween.Complete();
    SetCurrencyDropElement(currencyDropElement);

    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(glm::vec3(0.0f));
    transform.SetPosition(startPosition);
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    engine::Engine& engine = GetEngine();
    scaleTween =
        engine.Tweens().Scale(transform, glm::vec3(1.0f), growTime).SetEase(engine::Ease::OutSine);
    engine::Random& random = engine.GetRandom();
    const float dx = random.Range(-landingSpread, landingSpread);
    const float dz = random.Range(-landingSpread, landingSpread);
    // The two offsets are drawn separately, so the landing area is a square. A start at (4, 2, 7)
    // lands with x from 2.5 to 5.5 and z from 5.5 to 8.5, at height 0 whatever the start height.
    const glm::vec3 landing(startPosition.x + dx, 0.0f, startPosition.z + dz);
    jumpTween =
        engine.Tweens()
            .Jump(transform, landing, jumpPower, 1, jumpTime)
            .OnComplete([this, increasingAmount, currencyEndDelay, flyCurrency, currencyElementId] {
                // The wait starts at landing, not at the call: a jumpTime of 0.5 and a
                // currencyEndDelay of 1 hand over after 1.5 seconds. The values are captured by
                // copy because the call has long returned by then.
                GetEngine()
                    .Timers()
                    .After(currencyEndDelay,
                           [this, increasingAmount, flyCurrency, currencyElementId] {
                               HandOver(increasingAmount, flyCurrency, currencyElementId);
                           })
                    .AddToUntilDisabled(*this);
            });
}

// Nothing is credited here. The drop manager raises EarnCurrency when its icon or label finishes
// moving, so the pickup can be switched off straight away.
void CurrencyDropElementController::HandOver(int increasingAmount, bool flyCurrency,
                                             int currencyElementId) {
    const glm::vec3 position = GetTransform().Position();
    CurrencyDropManager& drops = MainManager::Instance(GetEngine()).CurrencyDropManager();
    if (flyCurrency) {
        drops.FlyCurrency(position, increasingAmount, currencyElementId);
    } else {
        drops.CurrencyText(position, static_cast<float>(increasingAmount), currencyElementId, 1.0f);
    }
    // Done last, after the position has been read and the effect started, because deactivating
    // ends this run.
    GetObject().SetActive(false);
}

// Covers the time before landing: a killed jump does not reach its completion, so the end delay is
// never started. Once landed, the timer's own binding to the disable takes over.
void CurrencyDropElementController::OnDisable() {
    scaleTween.Kill();
    jumpTween.Kill();
}

}  // namespace VX::Managers
