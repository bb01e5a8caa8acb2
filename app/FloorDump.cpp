// Each member reads the running level as it is; without one (before the club is
// loaded, or between two loads) a member is null or empty rather than an error.
#include "app/FloorDump.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/EnumNames.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/scene/GameManager.h"
#include "game/crowd/SpactatorController.h"
#include "game/economy/TapTapController.h"
#include "game/floor/Area.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/Level.h"

namespace danceclub {
namespace {

using nlohmann::json;

/// Where the main camera shows a point of the world, in screen pixels; null without a camera.
json ScreenPosition(engine::Engine& engine, const engine::Transform& transform) {
    const engine::Camera* camera = engine::Camera::Main(engine);
    if (camera == nullptr) {
        return nullptr;
    }
    // The projected point has three components; the dump keeps only the two that place it on the
    // screen.
    const glm::vec3 screen = camera->WorldToScreenPoint(transform.Position());
    // Two bare numbers in braces become a JSON array, [x, y]; an object would need pairs that
    // begin with a name.
    return {screen.x, screen.y};
}

// The level is reached through the main manager, which must have initialized before its game
// manager is asked. An active level that is absent or of another type comes out of the cast as
// null, so callers have a single null to test.
Level* RunningLevel(engine::Engine& engine) {
    auto* hub = engine.FindFirstActive<VX::Managers::MainManager>();
    if (hub == nullptr || !hub->HasInitialized()) {
        return nullptr;
    }
    return dynamic_cast<Level*>(hub->GameManager().ActiveLevel.Get());
}

json AreaMember(engine::Engine& engine) {
    Level* level = RunningLevel(engine);
    // The level and its area controller are tested in turn, so a gap anywhere in the chain ends as
    // a null area.
    const Game::Area* area =
        level && level->AreaController ? level->AreaController->ActiveArea() : nullptr;
    if (area == nullptr) {
        return nullptr;
    }
    json points = json::array();
    for (const auto& point : area->DancerPoses()) {
        // "stored" comes from the preferences and reads 0 when the point has no saved value, while
        // "dancer" comes from the live point. The two are read independently and may differ.
        points.push_back({{"id", point->PointID},
                          {"stored", engine.Preferences().GetInt(
                                         Game::DancerPoint::LevelKey(point->PointID), 0)},
                          {"dancer", point->AssignedDancer() != nullptr},
                          {"screen", ScreenPosition(engine, point->GetTransform())}});
    }
    // A non-null area proves that the level and its area controller exist, so neither is tested
    // again.
    return {{"level", level->AreaController->AreaLevel()}, {"points", std::move(points)}};
}

// Without a floor the result is an empty array, not null, so a reader can loop over it
// unconditionally.
json DancersMember(engine::Engine& engine) {
    json dancers = json::array();
    Level* level = RunningLevel(engine);
    if (level == nullptr || !level->DancerController) {
        return dancers;
    }
    for (const auto& dancer : level->DancerController->Dancers()) {
        const engine::AnimationPlayer& player = dancer->Animation();
        // The state, time and speed are read from the animation player, the rest from the dancer
        // itself.
        dancers.push_back({{"point", dancer->AssignedPointID()},
                           {"level", dancer->DancerLevel()},
                           {"state", player.CurrentState()},
                           {"time", player.NormalizedTime()},
                           {"speed", player.GetFloat("Speed")},
                           {"multiplier", dancer->MultiplierValue()},
                           {"screen", ScreenPosition(engine, dancer->GetTransform())}});
    }
    return dancers;
}

json MusicMember(engine::Engine& engine) {
    Level* level = RunningLevel(engine);
    if (level == nullptr || !level->DancerController) {
        return nullptr;
    }
    const Game::DancerController& floor = *level->DancerController;
    const engine::AudioSource& music = floor.MusicSource();
    return {{"dance", engine::EnumName(floor.activeDance)},
            {"playing", music.IsPlaying()},
            {"pitch", music.pitch}};
}

// The crowd is looked up in the engine directly, so this member does not depend on RunningLevel
// finding a level.
json SpectatorsMember(engine::Engine& engine) {
    const auto* crowd = engine.FindFirstActive<Game::SpactatorController>();
    if (crowd == nullptr) {
        return nullptr;
    }
    return {{"filled", crowd->FilledCount()}, {"places", crowd->PlaceCount()}};
}

json BoostMember(engine::Engine& engine) {
    Level* level = RunningLevel(engine);
    const auto* taps =
        level ? level->GetObject().GetComponentInChildren<Game::TapTapController>() : nullptr;
    // False covers three cases: no level, no tap controller beneath it, and a controller whose
    // doubling is not active. This member is never null.
    return taps != nullptr && taps->DoubleActive();
}

}  // namespace

// The functions are handed over uncalled; each reads the engine it is given when it runs.
void AddFloorMembers(StateDump& dump) {
    dump.Add("area", AreaMember);
    dump.Add("dancers", DancersMember);
    dump.Add("boost", BoostMember);
    dump.Add("music", MusicMember);
    dump.Add("spectators", SpectatorsMember);
}

}  // namespace danceclub
