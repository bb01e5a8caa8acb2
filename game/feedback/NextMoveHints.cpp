// Read each frame from what the buttons show (a pressable upgrade is an affordable one),
// so the hints follow the same rules as the buttons without a second copy of them.
#include "game/feedback/NextMoveHints.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/incremental_idle/UpgradeButton.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/scene/GameManager.h"
#include "game/menu/DanceButtons.h"

namespace Game {
namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// The enum's values index `done`, which has four places: a new move needs a larger array.
std::size_t IndexOf(NextMove move) {
    return static_cast<std::size_t>(move);
}

}  // namespace

// The key is built from the enum's name, so renaming a move's string would lose the flags already
// saved under it.
std::string NextMoveHints::KeyOf(NextMove move) {
    return "Hint" + std::string(engine::EnumName(move));
}

std::optional<glm::vec2> NextMoveHints::ArrowTip() const {
    const engine::RectTransform* pointer = arrow.Get();
    if (!pointer || !pointer->GetObject().IsActiveInHierarchy()) {
        return std::nullopt;
    }
    const glm::vec3 centre = pointer->GetTransform().Position();
    // Half the height below the centre: an arrow 60 pixels high centred at y 500 has its tip at
    // 470.
    return glm::vec2(centre.x, centre.y - pointer->Size().y / 2);
}

bool NextMoveHints::Done(NextMove move) const {
    return done[IndexOf(move)];
}

// Saved flags are loaded before the first update, so a hint already dismissed doesn't flash up at
// start.
void NextMoveHints::OnStart() {
    const engine::PreferenceStore& store = GetEngine().Preferences();
    for (const NextMove move : engine::EnumValues<NextMove>()) {
        done[IndexOf(move)] = store.GetInt(KeyOf(move), 0) == 1;
    }
    VX::Managers::Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::OnGirlUpgraded>(this, &NextMoveHints::dancerBought, false);
    bus.Listen<EventTypes::RequestMerge>(this, &NextMoveHints::merged, false);
    bus.Listen<EventTypes::OnDoubleTapStart>(this, &NextMoveHints::boosted, false);
    OnUpdate();
}

void NextMoveHints::dancerBought() {
    MarkDone(NextMove::AddDancer);
}

void NextMoveHints::merged() {
    MarkDone(NextMove::Merge);
}

void NextMoveHints::boosted() {
    MarkDone(NextMove::Boost);
}

// The early return keeps repeated purchases, merges and boosts from writing the preference again.
void NextMoveHints::MarkDone(NextMove move) {
    if (done[IndexOf(move)]) {
        return;
    }
    done[IndexOf(move)] = true;
    GetEngine().Preferences().SetInt(KeyOf(move), 1);
}

// The search stops at the first locked card, whatever later ones cost: with 400 in hand and locked
// cards at 500 and then 300, the result is null.
DanceButtons* NextMoveHints::AffordableDance() const {
    engine::SceneObject* page = dancesPage.Get();
    if (!page) {
        return nullptr;
    }
    cards.clear();
    // Cards are read while the page is closed too, since that is when the Dances hint is needed.
    page->GetComponentsInChildren(cards, true);
    for (DanceButtons* card : cards) {
        if (card->IsLocked()) {
            const bool covered = MainManager::Instance(GetEngine())
                                     .CurrencyManager()
                                     .HaveEnoughMoney(0, card->Price());
            return covered ? card : nullptr;
        }
    }
    return nullptr;
}

// Needs both an active object and an interactable CanvasGroup; a button without a group counts as
// not pressable.
bool NextMoveHints::Pressable(const engine::Ref<engine::SceneObject>& button) const {
    const engine::SceneObject* object = button.Get();
    if (!object || !object->IsActiveInHierarchy()) {
        return false;
    }
    const engine::CanvasGroup* group = object->GetComponent<engine::CanvasGroup>();
    return group && group->Interactable();
}

// Unlike Pressable, this doesn't ask whether the button is visible: an affordable upgrade in a
// closed panel still counts and holds the boost hint back.
bool NextMoveHints::AnyUpgradePressable() const {
    engine::SceneObject* panel = itemPanel.Get();
    if (!panel) {
        return false;
    }
    upgrades.clear();
    panel->GetComponentsInChildren(upgrades, true);
    for (const auto* button : upgrades) {
        const engine::CanvasGroup* group = button->GetObject().GetComponent<engine::CanvasGroup>();
        if (group && group->Interactable()) {
            return true;
        }
    }
    return false;
}

bool NextMoveHints::Wanted(NextMove move, bool dance) const {
    if (Done(move)) {
        return false;
    }
    switch (move) {
        case NextMove::AddDancer:
            return Pressable(buyDancerButton);
        case NextMove::Merge:
            return Pressable(mergeButton);
        case NextMove::Dances:
            // An open page needs no arrow to its tab.
            return dance && !(dancesPage && dancesPage->IsActiveInHierarchy());
        case NextMove::Boost:
            return idle >= idleSeconds;
    }
    return false;
}

// The order matters: an open page dismisses the Dances hint and the idle time is updated before
// Wanted reads either, so the choice below is never a frame behind.
void NextMoveHints::OnUpdate() {
    const VX::Managers::GameManager& game = MainManager::Instance(GetEngine()).GameManager();
    DanceButtons* dance = AffordableDance();
    if (dance && dancesPage && dancesPage->IsActiveInHierarchy()) {
        // Seeing the page with the affordable card is what the Dances hint asked for.
        MarkDone(NextMove::Dances);
    }
    const bool playing = game.HasLevelStarted();
    // The wait must be unbroken: after 15 s, a single frame with something affordable starts it
    // again from zero.
    idle = playing && !dance && !AnyUpgradePressable() ? idle + GetEngine().GetClock().DeltaTime()
                                                       : 0.0;

    shown = false;
    if (playing) {
        // This is the order of priority, not the enum's order, and the first wanted move wins:
        // when both buttons are pressable, the arrow goes to Merge rather than Add Dancer.
        for (const NextMove move :
             {NextMove::Merge, NextMove::AddDancer, NextMove::Dances, NextMove::Boost}) {
            if (Wanted(move, dance != nullptr)) {
                current = move;
                shown = true;
                break;
            }
        }
    }
    // The boost has no button to point at, so it shows its text instead of the arrow.
    const bool pointing = shown && current != NextMove::Boost;
    if (engine::RectTransform* pointer = arrow.Get()) {
        pointer->GetObject().SetActive(pointing);
        if (pointing) {
            const engine::Ref<engine::SceneObject>& target =
                current == NextMove::AddDancer ? buyDancerButton
                : current == NextMove::Merge   ? mergeButton
                                               : dancesTab;
            if (const engine::SceneObject* object = target.Get()) {
                PointAt(*object);
            }
        }
    }
    if (engine::Text* text = boostHint.Get()) {
        text->GetObject().SetActive(shown && current == NextMove::Boost);
    }
    // The badge depends on neither `done` nor `playing`, so it comes back for every affordable
    // dance, long after the hint itself is dismissed.
    badgeShown = dance != nullptr;
    if (engine::SceneObject* badge = dancesBadge.Get()) {
        badge->SetActive(badgeShown);
    }
    Glow(dance && dancesPage && dancesPage->IsActiveInHierarchy() ? dance : nullptr);
}

// The caller must have checked that `arrow` is set; it is dereferenced here unchecked.
void NextMoveHints::PointAt(const engine::SceneObject& target) {
    const auto* rect = target.GetComponent<engine::RectTransform>();
    engine::RectTransform& pointer = *arrow.Get();
    if (!rect) {
        return;
    }
    const engine::Rect area = rect->ScreenRect();
    // Real time drives the bob. The sine is mapped to 0 to 1, so the offset runs from 0 to 12
    // pixels and the tip never comes closer than `gap`.
    const float phase = static_cast<float>(GetEngine().GetClock().RealTime()) * bobRate;
    const float offset =
        GetEngine().Tweens().ReducedMotion()
            ? 0.0f
            : bob * (0.5f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * phase));
    const float half = pointer.Size().y / 2;
    // The position is the arrow's centre: a target whose top is at 200 and an arrow 60 high give
    // 200 + 8 + 30 = 238, with the tip at 208 before the bob.
    pointer.GetTransform().SetPosition({area.Center().x, area.Max().y + gap + half + offset, 0.0f});
}

// A null card switches the glow off, so OnUpdate can call this each frame whether or not there is
// a card to mark.
void NextMoveHints::Glow(const DanceButtons* card) {
    engine::Image* glow = cardGlow.Get();
    if (!glow) {
        return;
    }
    glow->GetObject().SetActive(card != nullptr);
    if (!card) {
        return;
    }
    const auto* rect = card->GetObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    const glm::vec3 scale = card->GetTransform().LossyScale();
    auto* frame = glow->GetObject().GetComponent<engine::RectTransform>();
    if (frame) {
        // The frame isn't scaled with the card, so the scale is multiplied in: a 200 by 100 card
        // at 1.5 gives 300 by 150, plus 16, or 8 pixels of border on each side.
        frame->SetSize(rect->Size() * glm::vec2(scale.x, scale.y) + glm::vec2(16.0f));
    }
    // The card's own position: the page lays its cards out by moving them.
    const glm::vec3 centre = card->GetTransform().Position();
    glow->GetTransform().SetPosition({centre.x, centre.y, 0.0f});
    const float phase = static_cast<float>(GetEngine().GetClock().RealTime()) * bobRate;
    // The alpha swings between 0.2 and 0.9, so the glow never vanishes entirely; reduced motion
    // holds it at 0.8.
    glow->SetAlpha(GetEngine().Tweens().ReducedMotion()
                       ? 0.8f
                       : 0.55f + 0.35f * std::sin(2.0f * std::numbers::pi_v<float> * phase));
}

// No update runs while disabled, so the arrow and the text are hidden here. The saved flags stay
// as they are.
void NextMoveHints::OnDisable() {
    shown = false;
    if (engine::RectTransform* pointer = arrow.Get()) {
        pointer->GetObject().SetActive(false);
    }
    if (engine::Text* text = boostHint.Get()) {
        text->GetObject().SetActive(false);
    }
}

void NextMoveHints::Describe(engine::Fields& fields) {
    fields.Add("arrow", arrow);
    fields.Add("boostHint", boostHint);
    fields.Add("buyDancerButton", buyDancerButton);
    fields.Add("mergeButton", mergeButton);
    fields.Add("itemPanel", itemPanel);
    fields.Add("dancesTab", dancesTab);
    fields.Add("dancesPage", dancesPage);
    fields.Add("dancesBadge", dancesBadge);
    fields.Add("cardGlow", cardGlow);
}

}  // namespace Game
