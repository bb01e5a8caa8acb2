// The floor's dancers in placement order. The oldest dancer is the floor's clock:
// every placement restarts everyone at its moment of the dance.
#include "game/floor/DancerController.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/NullReferenceError.h"
#include "framework/core/Required.h"
#include "framework/events/EventManager.h"
#include "framework/pool/PoolingManager.h"
#include "game/DanceEvents.h"
#include "game/dance/DanceData.h"
#include "game/dance/DanceEntry.h"
#include "game/floor/Area.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/Level.h"

namespace Game {

using VX::Managers::MainManager;
using VX::Managers::Events::EventTypes;
using VX::Managers::Pool::PoolID;

void DancerController::Initialize() {
    musicAudioSource = GetObject().GetComponent<engine::AudioSource>();
    MusicSource().Stop();
    areaController = GetEngine().FindFirstActive<AreaController>();
    activeDance = Dances::Idle;

    VX::Managers::Events::EventManager& bus = MainManager::Instance(GetEngine()).EventManager();
    bus.Listen<EventTypes::OnGirlUpgraded>(this, &DancerController::onGirlUpgraded, true);
    bus.Listen<EventTypes::RequestNewDancer>(this, &DancerController::requestNewDancer, true);
    bus.Listen<EventTypes::LevelStart>(this, &DancerController::levelStart, true);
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
    const auto pool = engine::EnumFromName<PoolID>("Dancer" + std::to_string(request.DancerLevel));
    if (!pool) {
        throw std::out_of_range("no dancer template for level " +
                                std::to_string(request.DancerLevel));
    }
    engine::SceneObject* copy =
        MainManager::Instance(GetEngine()).PoolingManager().GetGameObjectById(*pool);
    Dancer* dancer = copy ? copy->GetComponent<Dancer>() : nullptr;
    if (dancer == nullptr) {
        throw VX::NullReferenceError("pool " + std::string(engine::EnumName(*pool)) +
                                     " gave no dancer");
    }
    request.DancerPoint->AssignDancerToPoint(*dancer, *request.Dance, request.AnimationDuration,
                                             request.DancerLevel);
    request.DancerPoint->SetDancerPointLevelPref(request.DancerLevel);
    dancers.emplace_back(dancer);
    DancerLevelsChanged();
    syncDance();
}

void DancerController::onGirlUpgraded() {
    AddNewDancer();
}

void DancerController::AddNewDancer() {
    Area* area = VX::Required(areaController, *this, "areaController").ActiveArea();
    DancerPoint* point = area ? area->GetEmptyDancerPoint() : nullptr;
    if (point == nullptr) {
        return;
    }
    RequestDancerArgs request(1, point, GetActiveDanceData(), OldestDancerTime());
    EventRunner::RequestNewDancer(GetEngine(), request);
    MainManager::Instance(GetEngine())
        .PoolingManager()
        .GetParticleById(PoolID::Puff, point->GetTransform().Position() + puffOffset,
                         glm::vec3(1.0f), nullptr);
}

Dancer* DancerController::FindPointsDancer(int pointID) const {
    for (const engine::Ref<Dancer>& dancer : dancers) {
        if (dancer && dancer->AssignedPointID() == pointID) {
            return dancer.Get();
        }
    }
    return nullptr;
}

void DancerController::levelStart() {
    activeDanceSpeed = 1;
    StartMusic();
    gameStarted = true;
    PlayAll(0, 1);
}

void DancerController::StartMusic() {
    if (activeDance == Dances::Idle) {
        return;
    }
    engine::AudioSource& music = MusicSource();
    music.clip = ActiveDance().DanceMusic;
    music.Play();
}

void DancerController::onChangeDance(const DanceArgs& args) {
    activeDance = args.value;
    if (gameStarted) {
        StartMusic();
        PlayAll(0, activeDanceSpeed);
    }
    // After the music has changed, so that the track it played can make room.
    BuildMusicAhead();
}

void DancerController::levelFail() {
    gameStarted = false;
}

void DancerController::tapStart() {
    activeDanceSpeed = ActiveDance().DanceSpeedMultiplier;
    MusicSource().pitch = activeDanceSpeed;
}

void DancerController::tapEnd() {
    activeDanceSpeed = 1;
    MusicSource().pitch = 1;
    if (!dancers.empty()) {
        lastAnimationDuration = OldestDancerTime();
    }
}

void DancerController::syncDance() {
    lastAnimationDuration = OldestDancerTime();
    PlayAll(lastAnimationDuration, activeDanceSpeed);
}

DanceDataElement* DancerController::GetActiveDanceData() const {
    return DanceData().GetDanceData(activeDance);
}

void DancerController::DeleteDancer(Dancer& dancer) {
    lastAnimationDuration = dancer.NormalizedTime();
    std::erase(dancers, engine::Ref<Dancer>(dancer));
    DancerLevelsChanged();
    dancer.GetObject().SetActive(false);
    Level::Active(GetEngine()).Areas().RemoveDancer(dancer.AssignedPointID());
}

MergeData DancerController::FindMergableDancers() const {
    MergeData result;
    std::size_t earliest = dancers.size();
    for (const auto& [level, placed] : MergeableByLevel()) {
        // The level's first anchor that two others join: the one placed first, unless the same
        // dancer stands in the list twice.
        for (const Placed& anchor : placed) {
            if (anchor.order >= earliest) {
                break;
            }
            if (!anchor.dancer) {
                continue;
            }
            std::vector<engine::Ref<Dancer>> triple{anchor.dancer};
            for (const Placed& other : placed) {
                if (other.dancer && other.dancer != anchor.dancer) {
                    triple.push_back(other.dancer);
                    if (triple.size() == 3) {
                        break;
                    }
                }
            }
            if (triple.size() == 3) {
                result.mergedDancers = std::move(triple);
                earliest = anchor.order;
                break;
            }
        }
    }
    return result;
}

const std::map<int, std::vector<DancerController::Placed>>& DancerController::MergeableByLevel()
    const {
    if (levelsKnown) {
        return byLevel;
    }
    levelsKnown = true;
    byLevel.clear();
    for (std::size_t order = 0; order < dancers.size(); ++order) {
        const Dancer* dancer = dancers[order].Get();
        // Top-level dancers have no next level to merge into; a destroyed one merges with none.
        if (dancer && dancer->DancerLevel() < topDancerLevel) {
            byLevel[dancer->DancerLevel()].push_back({order, dancers[order]});
        }
    }
    return byLevel;
}

Game::DanceData& DancerController::DanceData() const {
    return VX::Required(danceData, *this, "danceData");
}

engine::AudioSource& DancerController::MusicSource() const {
    return VX::Required(musicAudioSource, *this, "musicAudioSource");
}

void DancerController::Describe(engine::Fields& fields) {
    fields.Add("danceData", danceData);
}

DanceDataElement& DancerController::ActiveDance() const {
    return DanceEntry(DanceData(), activeDance, *this);
}

float DancerController::OldestDancerTime() const {
    // An empty floor (a damaged save can leave one) starts new dancers at the beginning.
    for (const engine::Ref<Dancer>& dancer : dancers) {
        if (dancer) {
            return dancer->NormalizedTime();
        }
    }
    return 0.0f;
}

void DancerController::BuildMusicAhead() {
    const std::vector<DanceDataElement>& list = DanceData().Dances;
    const auto active = std::find_if(list.begin(), list.end(), [&](const DanceDataElement& entry) {
        return entry.Dance == activeDance;
    });
    if (active == list.end()) {
        return;
    }
    std::vector<engine::AudioClip*> wanted{active->DanceMusic};
    if (std::next(active) != list.end()) {
        wanted.push_back(std::next(active)->DanceMusic);
    }
    GetEngine().Audio().Tracks().BuildAhead(wanted);
}

void DancerController::PlayAll(float startTime, float speed) {
    DanceDataElement& dance = ActiveDance();
    for (const engine::Ref<Dancer>& dancer : dancers) {
        if (dancer) {
            dancer->PlayAnimationAtTime(dance, startTime, speed);
        }
    }
}

}  // namespace Game
