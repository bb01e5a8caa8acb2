// Every balance change is stored at once.
#include "framework/persistence/Currency.h"

#include <stdexcept>

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace VX::Managers::Currencies {

engine::PreferenceStore& Currency::Store() const {
    if (!owner) {
        throw std::logic_error("currency " + std::to_string(currencyId) + " is not initialized");
    }
    return owner->Preferences();
}

void Currency::Initialize(engine::Engine& engine, int cId) {
    owner = &engine;
    if (resetOnLevelChange) {
        MainManager::Instance(engine).EventManager().Listen<Events::EventTypes::LevelLoaded>(
            this, &Currency::Reset, false);
        currencyId = cId;
        return;
    }
    currencyId = cId;
    currencyAmount = Store().GetFloat(Key(), 0);
}

void Currency::Reset() {
    Store().SetFloat(Key(), 0);
    currencyAmount = 0;
}

void Currency::Earn(float earningsAmount) {
    currencyAmount += earningsAmount;
    SetPlayerPref();
}

void Currency::Spend(float spentAmount) {
    currencyAmount -= spentAmount;
    SetPlayerPref();
}

void Currency::SetPlayerPref() const {
    Store().SetFloat(Key(), currencyAmount);
}

}  // namespace VX::Managers::Currencies
