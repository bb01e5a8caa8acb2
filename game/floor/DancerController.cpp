// The floor's events, each answered by one of its parts. A purchase goes straight
// from the upgrade button's event to the placer; nothing here raises a bus event.
#include "game/floor/DancerController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "game/dance/DanceData.h"
#include "game/dance/DanceEntry.h"
#include "game/dance/DanceEvents.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerPoint.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;

// Runs the floor by turning bus events into calls on its parts: the placer adds dancers, the sync
// holds their common speed and moment, the music follows the active dance, and the merge search
// reads the lineup. These parts share one lineup, which the placer extends and DeleteDancer
// shortens. Initialize picks the idle dance before it listens, so a request arriving by event
// finds the placer already told what to perform. A chosen dance is played at once during a running
// level, otherwise at the next levelStart.
void DancerController::Initialize() {
    music.Take(GetObject().GetComponent<engine::AudioSource>());
    areaController = GetEngine().FindFirstActive<AreaController>();
    Perform(Dances::Idle);

    VX::Managers::Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::OnGirlUpgraded>(this, &DancerController::onGirlUpgraded, true);
    bus.Listen<EventTypes::RequestNewDancer>(this, &DancerController::requestNewDancer, true);
    bus.Listen<EventTypes::LevelStart>(this, &DancerController::levelStart, true);
    // Success and failure share a handler, since for the floor both just end the running level.
    bus.Listen<EventTypes::LevelSuccess>(this, &DancerController::levelFail, true);
    bus.Listen<EventTypes::LevelFail>(this, &DancerController::levelFail, true);
    bus.Listen<EventTypes::ChangeDance>(this, &DancerController::onChangeDance, true);
    bus.Listen<EventTypes::OnDoubleTapStart>(this, &DancerController::tapStart, true);
    bus.Listen<EventTypes::OnDoubleTapEnd>(this, &DancerController::tapEnd, true);
}

void DancerController::requestNewDancer(RequestDancerArgs& request) {
    if (request.DancerPoint == nullptr || request.Dance == nullptr) {
        throw VX::NullReferenceError("RequestNewDancer without a point or a dance");
    }
    // The newcomer performs the floor's active dance, which the placer holds.
    placer.Place(*request.DancerPoint, request.DancerLevel, DancerPlacer::Entrance::Restored);
}

void DancerController::onGirlUpgraded() {
    AddNewDancer();
}

void DancerController::AddNewDancer() {
    DancerPoint* point =
        VX::Required(areaController, *this, "areaController").RequestNewDancerPoint();
    if (point == nullptr) {
        return;
    }
    // A bought dancer is always level 1, whatever the dancer line's level.
    placer.Place(*point, 1, DancerPlacer::Entrance::WithPuff);
}

void DancerController::levelStart() {
    // Has to precede PlayAll, which starts the dancers at the current speed; a boost left from
    // before would otherwise carry over.
    sync.SetSpeed(1);
    StartMusic();
    gameStarted = true;
    sync.PlayAll(dancers, ActiveDance(), 0);
}

void DancerController::StartMusic() {
    // Idle has no music to start, so whatever the source is doing stays as it is.
    if (activeDance != Dances::Idle) {
        music.Play(ActiveDance());
    }
}

void DancerController::onChangeDance(const DanceArgs& args) {
    // Comes first because StartMusic and ActiveDance below read the new choice.
    Perform(args.value);
    if (gameStarted) {
        StartMusic();
        sync.PlayAll(dancers, ActiveDance(), 0);
    }
    // After the music has changed, so that the track it played can make room.
    music.BuildAhead(DanceData().Dances, activeDance);
}

void DancerController::levelFail() {
    gameStarted = false;
}

void DancerController::tapStart() {
    // Dancers already on the floor change their own speed on the same event; the value kept here
    // serves those placed or restarted during the boost.
    sync.SetSpeed(ActiveDance().DanceSpeedMultiplier);
    music.SetPitch(sync.Speed());
}

void DancerController::tapEnd() {
    sync.SetSpeed(1);
    music.SetPitch(1);
    // Remembers how far the dance has come as the boost ends; an empty floor keeps the earlier
    // moment.
    sync.Capture(dancers);
}

DanceDataElement* DancerController::GetActiveDanceData() const {
    // Gives null for a missing entry, where ActiveDance throws; callers have to check.
    return DanceData().GetDanceData(activeDance);
}

void DancerController::DeleteDancer(Dancer& dancer) {
    // Taken while the dancer is still playing: if it was the last one, StartTime hands this moment
    // to the next dancer, which is how a merged dancer continues the pose.
    sync.Left(dancer);
    std::erase(dancers, engine::Ref<Dancer>(dancer));
    // The merge search has to hear of each change to the lineup, here as in DancerPlacer::Place.
    merges.Changed();
    // Deactivated, not destroyed, so its point number can still be read below.
    dancer.GetObject().SetActive(false);
    VX::Required(areaController, *this, "areaController").RemoveDancer(dancer.AssignedPointID());
}

MergeData DancerController::FindMergableDancers() const {
    return merges.Find(dancers);
}

Game::DanceData& DancerController::DanceData() const {
    return VX::Required(danceData, *this, "danceData");
}

void DancerController::Describe(engine::Fields& fields) {
    fields.Add("danceData", danceData);
}

DanceDataElement& DancerController::ActiveDance() const {
    return DanceEntry(DanceData(), activeDance, *this);
}

void DancerController::Perform(Dances dance) {
    // The active dance and the placer's entry must change together. Assigning the public
    // activeDance directly would leave the placer putting newcomers into the old dance.
    activeDance = dance;
    // Without a dance list the placer gets null instead of an exception here; the error then
    // surfaces at the first Place.
    placer.Perform(danceData ? danceData->GetDanceData(dance) : nullptr);
}

}  // namespace Game
