// The level's dancers: places them when asked, keeps them in step, switches the
// dance and its music, follows the tap boost's speed, and finds triples to merge.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IInitializable.h"
#include "game/dance/Dances.h"
#include "game/floor/MergeData.h"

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
    /// The highest dancer level that has a template (Dancer1 ... Dancer6).
    static constexpr int topDancerLevel = 6;
    /// Where a bought or merged dancer's puff appears, above its point.
    static constexpr glm::vec3 puffOffset{0.0f, 1.215f, 0.0f};

    /// The dance the floor performs; Idle after Initialize.
    Dances activeDance = Dances::Idle;

    /// Takes the music source and the area controller, idles, and listens to the dance
    /// floor's events for the rest of the level.
    void Initialize() override;

    /// RequestNewDancer: takes a dancer of the record's level from its pool, puts it on the
    /// record's point, stores the point's level and brings every dancer in step.
    void requestNewDancer(RequestDancerArgs& request);
    void onGirlUpgraded();
    /// A level-1 dancer on the first empty point of the active area, with a puff; nothing
    /// when the area is full.
    void AddNewDancer();
    /// The first dancer on point `pointID`, or null.
    Dancer* FindPointsDancer(int pointID) const;
    void levelStart();
    void onChangeDance(const DanceArgs& args);
    void levelFail();
    void tapStart();
    void tapEnd();
    void StartMusic();
    /// Restarts every dancer at the oldest dancer's moment of the dance.
    void syncDance();
    /// The entry of the active dance, or null when the list has none.
    DanceDataElement* GetActiveDanceData() const;
    /// Takes the dancer off the floor: its point emptied and stored as 0.
    void DeleteDancer(Dancer& dancer);
    /// The earliest-placed dancer below the top level whose level two others share, with
    /// those two; fewer than three dancers when there is no such triple.
    MergeData FindMergableDancers() const;
    /// A dancer of the floor was given a level: the triples are looked for afresh.
    void DancerLevelsChanged() { levelsKnown = false; }

    Game::DanceData& DanceData() const;
    float LastAnimationDuration() const { return lastAnimationDuration; }
    float ActiveDanceSpeed() const { return activeDanceSpeed; }
    bool GameStarted() const { return gameStarted; }
    /// In placement order.
    const std::vector<engine::Ref<Dancer>>& Dancers() const { return dancers; }
    /// The music source; throws NullReferenceError before Initialize.
    engine::AudioSource& MusicSource() const;

    void Describe(engine::Fields& fields) override;

  private:
    /// The active dance's entry; throws NullReferenceError when the list has none.
    DanceDataElement& ActiveDance() const;
    /// The oldest dancer's normalized time, 0 on an empty floor.
    float OldestDancerTime() const;
    /// Every dancer starts the active dance at `startTime` and `speed`.
    void PlayAll(float startTime, float speed);
    /// Has the music of the active dance and of the next one in the list made ahead, the next
    /// being the one a player is likely to choose (or buy) from here.
    void BuildMusicAhead();

    /// A dancer by its place in `dancers` when the levels were last sorted.
    struct Placed {
        std::size_t order;
        engine::Ref<Dancer> dancer;
    };
    /// The dancers below the top level by level, each in placement order, as of the last change
    /// of the floor; one destroyed since is passed over when read.
    const std::map<int, std::vector<Placed>>& MergeableByLevel() const;

    Game::DanceData* danceData = nullptr;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<AreaController> areaController;
    std::vector<engine::Ref<Dancer>> dancers;
    float lastAnimationDuration = 0;
    bool gameStarted = false;
    float activeDanceSpeed = 1;
    mutable std::map<int, std::vector<Placed>> byLevel;
    mutable bool levelsKnown = false;
};

}  // namespace Game
