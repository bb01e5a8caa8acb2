// The dance button's states and its press. Motion runs in real time, like every
// menu animation, so the buttons answer while the game is paused.
#include "game/menu/DanceButtons.h"

#include <charconv>
#include <string>

#include "engine/core/Actions.h"
#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/AssetManager.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "framework/utility/ColorUtil.h"
#include "game/dance/DanceData.h"
#include "game/dance/DanceDataElement.h"
#include "game/dance/DanceEntry.h"
#include "game/dance/DanceEvents.h"
#include "game/feedback/Celebration.h"
#include "game/floor/DancerController.h"
#include "game/floor/Level.h"

namespace Game {
namespace {

using VX::Managers::MainManager;

/// With as few digits as the number needs: 150, 2500000, 1.5.
std::string Figure(float value) {
    // Sixty-four characters hold any float in fixed notation: the largest has 39 digits before the
    // point, and the smallest need fewer than 50 characters with their leading zeros.
    char digits[64];
    const auto printed =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    // to_chars writes no terminating null, so the string's length comes from the end pointer it
    // returns.
    return std::string(digits, printed.ptr);
}

const std::string& UnknownIcon(engine::Engine& engine) {
    const std::string* sprite =
        MainManager::Instance(engine).AssetManager().GetSprite("DanceUnknown");
    if (!sprite) {
        throw VX::NullReferenceError("the asset registry has no sprite \"DanceUnknown\"");
    }
    return *sprite;
}

// The buttons do not select themselves. The event reaches changeDance on each listening button,
// and the page's controller moves the selection in its own handler.
void Play(engine::Engine& engine, Dances dance) {
    DanceArgs args(dance);
    EventRunner::ChangeDance(engine, args);
}

}  // namespace

// The price, the lock state and the income figure are not registered here: Initialize and
// SetLocked fill them in at run time.
void DanceButtons::Describe(engine::Fields& fields) {
    fields.Add("danceType", danceType);
    fields.Add("txtDanceName", txtDanceName);
    fields.Add("txtPrice", txtPrice);
    fields.Add("txtIncome", txtIncome);
    fields.Add("imgIcon", imgIcon);
    fields.Add("imgLock", imgLock);
    fields.Add("imgSelected", imgSelected);
    fields.Add("fx1", fx1);
    fields.Add("fx2", fx2);
    fields.Add("scaleSelected", scaleSelected);
    fields.Add("scaleNoneSelected", scaleNoneSelected);
}

// The action runs the press, ChangeDance(), not changeDance(args), which handles the event of
// nearly the same name.
void DanceButtons::DescribeActions(engine::Actions& actions) {
    actions.Add("ChangeDance", [this] { ChangeDance(); });
}

// The key is built from the enumerator's name, so renaming an enumerator would leave its saved
// lock under the old key.
std::string DanceButtons::LockKey(Dances dance) {
    return "DanceLock" + std::string(engine::EnumName(dance));
}

void DanceButtons::Initialize() {
    btnDance = GetObject().GetComponent<engine::Button>();
    if (!btnDance) {
        throw VX::NullReferenceError(Description() + ": no Button on the object");
    }
    // Set before the entry is looked up, because Dancers() on the next line needs it.
    dancerController = &Level::Active(GetEngine()).Dancers();
    danceData = &DanceEntry(Dancers().DanceData(), danceType, *this);
    highestIncomePercente = danceData->incomeValue;
    MainManager::Instance(GetEngine())
        .EventManager()
        .Listen<VX::Managers::Events::EventTypes::ChangeDance>(this, &DanceButtons::changeDance,
                                                               true);
}

// Needs Initialize first, for the button and the entry. Each call also writes the store, even when
// the state stays the same.
void DanceButtons::SetLocked(bool val) {
    VX::Required(btnDance, *this, "btnDance").SetInteractable(!val);
    VX::Required(txtPrice, *this, "txtPrice").GetObject().SetActive(val);
    isLocked = val;
    fxShow(!val);
    VX::Required(imgLock, *this, "imgLock").SetActive(val);
    WriteTexts();
    // Until this line has run, price is 0. The press spends this copy, not the entry's value.
    price = Entry().DancePrice;
    GetEngine().Preferences().SetInt(LockKey(danceType), val ? 1 : 0);
    VX::Required(imgIcon, *this, "imgIcon")
        .SetSprite(val ? UnknownIcon(GetEngine()) : Entry().Icon);
}

void DanceButtons::SetActive(bool active) {
    VX::Required(imgSelected, *this, "imgSelected").SetActive(active);
    VX::Required(imgIcon, *this, "imgIcon")
        .SetColor(active ? VX::Utility::ColorUtil::HexToColor("9412F2")
                         : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Ends the previous scaling so that two tweens do not pull at the same transform. The targets
    // are absolute sizes, so stopping halfway does no harm.
    scaleTween.Kill();
    scaleTween = GetEngine()
                     .Tweens()
                     .Scale(GetTransform(), active ? scaleSelected : scaleNoneSelected, 0.5f)
                     .SetEase(engine::Ease::OutBounce)
                     .SetUpdate(true);
}

// Call it after SetLocked(true), which would put the unknown icon back and disable the button
// again. isLocked stays true, so a press still goes through the purchase.
void DanceButtons::SetNextUnlock() {
    VX::Required(imgIcon, *this, "imgIcon").SetSprite(Entry().Icon);
    VX::Required(btnDance, *this, "btnDance").SetInteractable(true);
}

void DanceButtons::ChangeDance() {
    // During a level change's wipe the dancers are gone with their level: nothing to change.
    if (!dancerController) {
        return;
    }
    if (!isLocked) {
        // Compares with the dance on the floor, not with the button's highlight.
        if (Dancers().activeDance != danceType) {
            Play(GetEngine(), danceType);
        }
        return;
    }
    // The spend is the check: a refused one (too little money, or a price that is no price)
    // leaves the dance locked.
    if (!VX::Managers::Events::EventRunner::SpendCurrency(GetEngine(), 0, price, true)) {
        // A shake cut short would leave the button off its place: it ends first.
        shakeTween.Complete();
        shakeTween = GetEngine()
                         .Tweens()
                         .ShakePosition(GetTransform(), 1.0f, glm::vec3(10.0f, 0.0f, 0.0f), 10,
                                        90.0f, true, true)
                         .SetUpdate(true);
        return;
    }
    // Unlocked before the event is raised, so a listener that reads IsLocked() already finds this
    // dance bought.
    SetLocked(false);
    Play(GetEngine(), danceType);
    // The celebration is optional: with none active, the purchase is already complete.
    if (Celebration* moment = GetEngine().FindFirstActive<Celebration>()) {
        moment->DanceBought(Entry().DanceName);
    }
}

void DanceButtons::changeDance(const DanceArgs& args) {
    const Dances dance = args.value;
    // Looks up the dance of the event, not this button's own. For example, a button starting at 10
    // shows "+%25 $" after a dance worth 25, and keeps it when one worth 15 follows.
    const float value = DanceEntry(Dancers().DanceData(), dance, *this).incomeValue;
    if (value > highestIncomePercente) {
        AssignHighestIncomePercente(value);
    }
}

// Sets the figure without comparing, so it can also lower it; the rule that it only rises is kept
// in changeDance.
void DanceButtons::AssignHighestIncomePercente(float p) {
    highestIncomePercente = p;
    WriteIncome();
}

void DanceButtons::fxShow(bool val) {
    VX::Required(fx1, *this, "fx1").SetActive(val);
    VX::Required(fx2, *this, "fx2").SetActive(val);
}

DancerController& DanceButtons::Dancers() const {
    return VX::Required(dancerController, *this, "dancerController");
}

const DanceDataElement& DanceButtons::Entry() const {
    // Catches a call made before Initialize, which is what sets the pointer.
    if (!danceData) {
        throw VX::NullReferenceError(Description() + ": no dance entry; Initialize has not run");
    }
    return *danceData;
}

void DanceButtons::WriteTexts() {
    VX::Required(txtDanceName, *this, "txtDanceName").SetText(Entry().DanceName);
    // A price of 2500000 reads "$2500000", with no separators, and 1.5 reads "$1.5".
    VX::Required(txtPrice, *this, "txtPrice").SetText("$" + Figure(Entry().DancePrice));
    WriteIncome();
}

void DanceButtons::WriteIncome() {
    VX::Required(txtIncome, *this, "txtIncome")
        .SetText("+%" + Figure(highestIncomePercente) + " $");
}

}  // namespace Game
