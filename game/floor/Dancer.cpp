// A dancer's playback and earning. Its dance state is named after the dance and made
// from the dance's entry; "Speed" carries the boost and the floor's dance speed.
#include "game/floor/Dancer.h"

#include <string_view>
#include <utility>

#include "engine/anim/AnimationPlayer.h"
#include "engine/base/EnumNames.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "framework/core/AssetManager.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/menu/CurrencyDropManager.h"
#include "game/dance/DanceDataElement.h"
#include "game/floor/DancerPoint.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// Drives one dancer once it takes a point: Initialize puts it there, starts its dance and
// subscribes it to the bus; income signals then produce earnings, and the boost events change its
// multiplier and playback speed. The later handlers work on the multiplier, dance bonus and dance
// entry that are set here, so Initialize has to come first. After OnQuit has run, OnDisable does
// nothing.
void Dancer::Initialize(DancerPoint& point, DanceDataElement& _danceData, float animationDuration,
                        int _assignedPointID, int _dancerLevel, float danceSpeed) {
    MainManager& hub = MainManager::Instance(GetEngine());
    multiplierBaseValue = hub.AssetManager().GetFloat("TapTapIncomeMultiplier");
    dancerLevel = _dancerLevel;
    multiplierValue = 1;
    assignedPointID = _assignedPointID;
    GetTransform().SetPosition(point.GetTransform().Position());
    GetTransform().SetRotation(point.GetTransform().Rotation());
    PlayAnimationAtTime(_danceData, animationDuration, danceSpeed);

    VX::Managers::Events::EventManager& bus = hub.EventManager();
    bus.Listen<EventTypes::IncomeSignal>(this, &Dancer::incomeSignal, false);
    bus.Listen<EventTypes::OnDoubleTapStart>(this, &Dancer::doubleTapStarted, true);
    bus.Listen<EventTypes::OnDoubleTapEnd>(this, &Dancer::doubleTapEnd, true);
}

void Dancer::PlayAnimationAtTime(DanceDataElement& _danceData, float startTime, float dancespeed) {
    engine::AnimationPlayer& player = Animation();
    player.SetFloat("Speed", dancespeed);
    // Kept as a plain pointer that the dancer does not own: doubleTapStarted reads the boost speed
    // through it later, so the entry must outlive its use here.
    danceData = &_danceData;
    const float bonus = _danceData.incomeValue / 100.0f;
    // The bonus can rise but not fall: after a dance with incomeValue 20, one with 10 leaves
    // activeDanceIncome at 0.2.
    if (bonus > activeDanceIncome) {
        activeDanceIncome = bonus;
    }
    const std::string_view state = engine::EnumName(_danceData.Dance);
    // The same dance may be started many times on one player, so its state is added the first time
    // only.
    if (!player.HasState(state)) {
        // Every dancer level dances the same cycle, so it lives in the dance's entry.
        engine::AnimationState cycle = _danceData.Cycle;
        // The cycle is a copy, so naming it leaves the shared entry alone. The name has to equal
        // the one that HasState and Play look up.
        cycle.name = state;
        player.states.push_back(std::move(cycle));
    }
    player.Play(state, 0, startTime);
}

void Dancer::MoveNewPos(const glm::vec3& pos) {
    // Stops a glide still under way, so that two tweens do not pull the same transform; the new
    // one sets out from wherever the dancer is.
    movePosTween.Kill(false);
    movePosTween = GetEngine()
                       .Tweens()
                       .Move(GetTransform(), pos, 0.5f)
                       .SetEase(engine::Ease::Linear)
                       .SetLink(*this);
}

void Dancer::incomeSignal(const VX::Managers::Events::FloatArgs& args) {
    // Stored before the label is shown, so EarningValue() and the text agree on the amount.
    earningValue = EarningAt(args.value);
    const glm::vec3 anchor =
        VX::Required(incomePosition, *this, "incomePosition").GetTransform().Position();
    MainManager::Instance(GetEngine())
        .CurrencyDropManager()
        .CurrencyText(anchor, earningValue, 0, 1.0f);
}

float Dancer::EarningAt(float incomeValue) const {
    return multiplierValue * BaseEarningAt(incomeValue);
}

float Dancer::BaseEarningAt(float incomeValue) const {
    // Single precision, in this order, so every platform earns the same amounts.
    float factor = incomeValue / 100.0f;
    // Makes an income value of 1 the neutral one: 0.01 - 0.01 + 0 + 1 gives a factor of 1, the
    // plain base earning. At 21 with a dance bonus of 0.25 the factor is 0.21 - 0.01 + 0.25 + 1 =
    // 1.45.
    factor -= 0.01f;
    factor += activeDanceIncome;
    factor += 1.0f;
    return baseEarning * factor;
}

void Dancer::doubleTapStarted() {
    multiplierValue = multiplierBaseValue;
    if (danceData != nullptr) {
        Animation().SetFloat("Speed", danceData->DanceSpeedMultiplier);
    }
}

void Dancer::doubleTapEnd() {
    multiplierValue = 1;
    Animation().SetFloat("Speed", 1);
}

float Dancer::NormalizedTime() const {
    return Animation().NormalizedTime();
}

engine::AnimationPlayer& Dancer::Animation() const {
    return VX::Required(animation, *this, "animation");
}

void Dancer::OnDisable() {
    if (m_ShuttingDown) {
        return;
    }
    // As for the pool element beside it: while its scene unloads, the hub may be gone.
    const engine::Scene* scene = GetObject().GetScene();
    // A null scene counts as unloaded, and the hub is then left alone.
    if (scene != nullptr && scene->IsLoaded()) {
        MainManager::Instance(GetEngine())
            .EventManager()
            .Unlisten<EventTypes::IncomeSignal>(this, &Dancer::incomeSignal);
    }
    // Outside the scene check on purpose of order: the glide ends whether or not the scene is
    // still loaded.
    movePosTween.Kill(false);
}

void Dancer::OnQuit() {
    m_ShuttingDown = true;
}

void Dancer::Describe(engine::Fields& fields) {
    fields.Add("baseEarning", baseEarning);
    fields.Add("incomePosition", incomePosition);
    fields.Add("animation", animation);
}

}  // namespace Game
