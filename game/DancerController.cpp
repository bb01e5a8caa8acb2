// Placeholder until the dance floor lands.
#include "game/DancerController.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Fields.h"
#include "framework/events/NullReferenceError.h"
#include "game/AreaController.h"
#include "game/DanceData.h"
#include "game/Dancer.h"

namespace Game {
// Start, event and merge calls leave the controller unchanged, and its lookups give null or a
// default MergeData. Its members are reached through Describe, which lists danceData as a field,
// and through the two accessors that dereference what they hold.
void DancerController::Initialize() {}
void DancerController::requestNewDancer(VX::Managers::Events::EventArgs*) {}
void DancerController::onGirlUpgraded(VX::Managers::Events::EventArgs*) {}
void DancerController::AddNewDancer() {}
Dancer* DancerController::FindPointsDancer(int) const {
    return nullptr;
}
void DancerController::levelStart(VX::Managers::Events::EventArgs*) {}
void DancerController::onChangeDance(VX::Managers::Events::EventArgs*) {}
void DancerController::levelFail(VX::Managers::Events::EventArgs*) {}
void DancerController::tapStart(VX::Managers::Events::EventArgs*) {}
void DancerController::tapEnd(VX::Managers::Events::EventArgs*) {}
void DancerController::StartMusic() {}
void DancerController::syncDance() {}
DanceDataElement* DancerController::GetActiveDanceData() const {
    return nullptr;
}
void DancerController::DeleteDancer(Dancer&) {}
MergeData DancerController::FindMergableDancers() const {
    return {};
}
// Returns a reference, so danceData must be set before the call; a caller has no null to test for.
Game::DanceData& DancerController::DanceData() const {
    return *danceData;
}
// Needs musicAudioSource to be set first; unlike danceData, it is not among the fields that
// Describe lists.
engine::AudioSource& DancerController::MusicSource() const {
    return *musicAudioSource;
}
void DancerController::Describe(engine::Fields& fields) {
    fields.Add("danceData", danceData);
}
}  // namespace Game
