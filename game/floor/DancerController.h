// The level's dance floor: the dancers in placement order and the active dance. It
// answers the floor's events and hands the work to its parts: placing, keeping in
// step, the music and the merge search.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IInitializable.h"
#include "game/dance/Dances.h"
#include "game/floor/DanceMusic.h"
#include "game/floor/DanceSync.h"
#include "game/floor/DancerPlacer.h"
#include "game/floor/MergeData.h"
#include "game/floor/MergeSearch.h"

namespace engine {
class AudioSource;
}

namespace Game {

class AreaController;
class DanceArgs;
class DanceData;
class Dancer;
class RequestDancerArgs;
struct DanceDataElement;

class DancerController : public engine::Component, public VX::IInitializable {
  public:
    /// The dance the floor performs; Idle after Initialize.
    Dances activeDance = Dances::Idle;

    /// Takes the music source and the area controller, idles, and listens to the dance
    /// floor's events for the rest of the level.
    void Initialize() override;

    /// RequestNewDancer, for raisers outside the floor: a dancer of the record's level on the
    /// record's point, without a puff.
    void requestNewDancer(RequestDancerArgs& request);
    void onGirlUpgraded();
    /// A level-1 dancer on the first empty point of the active area, with a puff; nothing
    /// when the area is full.
    void AddNewDancer();
    void levelStart();
    void onChangeDance(const DanceArgs& args);
    void levelFail();
    void tapStart();
    void tapEnd();
    /// The entry of the active dance, or null when the list has none.
    DanceDataElement* GetActiveDanceData() const;
    /// Takes the dancer off the floor: its point emptied and stored as 0.
    void DeleteDancer(Dancer& dancer);
    /// MergeSearch::Find over the floor's dancers.
    MergeData FindMergableDancers() const;

    /// The one way onto this floor.
    DancerPlacer& Placer() { return placer; }
    Game::DanceData& DanceData() const;
    /// The moment the floor last remembered (DanceSync::LastMoment).
    float LastAnimationDuration() const { return sync.LastMoment(); }
    float ActiveDanceSpeed() const { return sync.Speed(); }
    bool GameStarted() const { return gameStarted; }
    /// In placement order.
    const Lineup& Dancers() const { return dancers; }
    /// The music source; throws NullReferenceError before Initialize.
    engine::AudioSource& MusicSource() const { return music.Source(); }

    void Describe(engine::Fields& fields) override;

  private:
    /// The active dance's entry; throws NullReferenceError when the list has none.
    DanceDataElement& ActiveDance() const;
    /// The floor performs `dance` from now on.
    void Perform(Dances dance);
    void StartMusic();

    Game::DanceData* danceData = nullptr;
    engine::Ref<AreaController> areaController;
    Lineup dancers;
    bool gameStarted = false;
    DanceSync sync;
    DanceMusic music{*this};
    MergeSearch merges;
    DancerPlacer placer{dancers, sync, merges};
};

}  // namespace Game
