// The upgrade button's refresh and sale. The buttons live in the manager scene, which
// outlives the levels, so their listeners are permanent and must not pile up.
#include "framework/incremental_idle/UpgradeButton.h"

#include <charconv>
#include <cmath>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/incremental_idle/IUpgradeConditions.h"
#include "framework/incremental_idle/UpgradeItemData.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/scene/GameManager.h"

namespace VX::GameMechanics::IncrementalIdle {
namespace {

using Managers::MainManager;
using Managers::Events::EventTypes;
using Managers::Events::SimpleCallback;

/// "$" and the whole part of the price, cut toward zero: 7.9 reads "$7".
std::string PriceLabel(float value) {
    // Adding zero turns the -0 of a small negative price into 0.
    const double whole = std::trunc(static_cast<double>(value)) + 0.0;
    char digits[64];
    const auto printed =
        std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0);
    return "$" + std::string(digits, printed.ptr);
}

/// The running level, when it answers the floor conditions.
const IUpgradeConditions* Floor(engine::Engine& engine) {
    return dynamic_cast<const IUpgradeConditions*>(
        MainManager::Instance(engine).GameManager().ActiveLevel.Get());
}

}  // namespace

void UpgradeButton::Describe(engine::Fields& fields) {
    fields.Add("item", item);
    fields.Add("UpgradeEvent", UpgradeEvent);
    fields.Add("punch", punch);
    fields.Add("punchVibrato", punchVibrato);
    fields.Add("punchDuration", punchDuration);
    fields.Add("inactiveAlpha", inactiveAlpha);
    fields.Add("level", level);
    fields.Add("price", price);
}

void UpgradeButton::DescribeActions(engine::Actions& actions) {
    actions.Add("Upgrade", [this] { Upgrade(); });
}

void UpgradeButton::Initialize() {
    group = GetObject().GetComponent<engine::CanvasGroup>();
    if (!group) {
        throw NullReferenceError(Description() + ": its object has no CanvasGroup");
    }
    Listen(EventTypes::LevelLoaded);
    Listen(EventTypes::CurrencySpent);
    Listen(EventTypes::CurrencyEarned);
    SetupUI();
    switch (KindOf()) {
        case Kind::Merge:
            Listen(EventTypes::OnGirlUpgraded);
            SetupUI();
            break;
        case Kind::Dancer:
            Listen(EventTypes::OnAreaUpgraded);
            Listen(EventTypes::RequestMerge);
            SetupUI();
            break;
        case Kind::Plain:
            break;
    }
}

void UpgradeButton::Listen(EventTypes eventType) {
    // Taken off first, so that an Initialize at every level load leaves one listing. A
    // destroyed button's listing is skipped and dropped by the bus.
    Managers::Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    const SimpleCallback refresh(this, &UpgradeButton::SetupUI);
    bus.Unregister(eventType, refresh);
    bus.Register(eventType, refresh, false);
}

void UpgradeButton::SetupUI(Managers::Events::EventArgs* args) {
    const UpgradeItemData& line = Item();
    engine::Text& levelText = Required(level, *this, "level");
    engine::Text& priceText = Required(price, *this, "price");
    engine::CanvasGroup& canvas = Group();

    // A change of the money carries the new balance; it is not read back from the manager.
    const auto* change = Managers::Events::ArgsIf<Managers::Events::CurrencyArgs>(args);
    const float money =
        change && change->currencyId == 0
            ? change->balance
            : MainManager::Instance(GetEngine()).CurrencyManager().At(0).currencyAmount;
    const bool affordable = money >= line.CurrentPrice() && line.currentLevel < line.maxLevel;
    const bool floorAllows = FloorAllows();
    const bool pressable = floorAllows && affordable;
    canvas.SetInteractable(pressable);
    canvas.SetAlpha(pressable ? 1.0f : inactiveAlpha);

    levelText.SetText(std::to_string(line.currentLevel));
    // A full floor sells no dancer at any price.
    const bool soldOut =
        line.currentLevel >= line.maxLevel || (KindOf() == Kind::Dancer && !floorAllows);
    priceText.SetText(soldOut ? "Max" : PriceLabel(line.CurrentPrice()));
}

void UpgradeButton::Upgrade() {
    if (!FloorAllows() || !Item().Upgrade()) {
        return;
    }
    MainManager::Instance(GetEngine()).EventManager().InvokeEvent(UpgradeEvent, nullptr);
    Punch();
    SetupUI();
}

void UpgradeButton::Punch() {
    punchTween.Kill(true);
    // Real time, as every button punch: it also plays while the game is paused.
    punchTween =
        GetEngine()
            .Tweens()
            .PunchScale(GetTransform(), glm::vec3(punch, 0.0f), punchDuration, punchVibrato, 1.0f)
            .SetUpdate(true)
            .SetLink(*this);
}

UpgradeButton::Kind UpgradeButton::KindOf() const {
    switch (UpgradeEvent) {
        case EventTypes::OnGirlUpgraded:
            return Kind::Dancer;
        case EventTypes::RequestMerge:
            return Kind::Merge;
        default:
            return Kind::Plain;
    }
}

bool UpgradeButton::FloorAllows() const {
    const Kind kind = KindOf();
    if (kind == Kind::Plain) {
        return true;
    }
    const IUpgradeConditions* floor = Floor(GetEngine());
    if (floor == nullptr) {
        return false;
    }
    return kind == Kind::Dancer ? floor->HasEmptyDancerPoint() : floor->HasMergeableTriple();
}

UpgradeItemData& UpgradeButton::Item() const {
    return Required(item, *this, "item");
}

engine::CanvasGroup& UpgradeButton::Group() const {
    return Required(group, *this, "group");
}

}  // namespace VX::GameMechanics::IncrementalIdle
