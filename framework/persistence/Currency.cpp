// Every balance change is stored at once.
#include "framework/persistence/Currency.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"

namespace VX::Managers::Currencies {
namespace {

engine::PreferenceStore& Store() {
    return engine::Engine::Get().Preferences();
}

}  // namespace

void Currency::Initialize(int cId) {
    if (resetOnLevelChange) {
        MainManager::Instance().EventManager().Listen<Events::EventTypes::LevelLoaded>(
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
