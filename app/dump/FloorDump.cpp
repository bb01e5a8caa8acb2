// Each member reads the running level as it is; without one (before the club is
// loaded, or between two loads) a member is null or empty rather than an error.
#include "app/dump/FloorDump.h"

#include <limits>

#include <glm/common.hpp>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/EnumNames.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/scene/GameManager.h"
#include "game/crowd/CrowdPlace.h"
#include "game/crowd/SpactatorController.h"
#include "game/economy/TapTapController.h"
#include "game/floor/Area.h"
#include "game/floor/AreaController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/FloorExtent.h"
#include "game/floor/Level.h"
#include "game/lights/LightShow.h"

namespace danceclub {
namespace {

using nlohmann::json;

/// Where the main camera shows a point of the world, in screen pixels; null without a camera.
json ScreenPosition(engine::Engine& engine, const engine::Transform& transform) {
    const engine::Camera* camera = engine::Camera::Main(engine);
    if (camera == nullptr) {
        return nullptr;
    }
    // The third component of the projected point is not used below; only the position on the
    // screen is reported.
    const glm::vec3 screen = camera->WorldToScreenPoint(transform.Position());
    return {screen.x, screen.y};
}

/// The floor's rectangle on the screen, [x, y, width, height] around its four corners; null
/// without a camera or a floor.
json FloorRect(engine::Engine& engine, Level& level) {
    const engine::Camera* camera = engine::Camera::Main(engine);
    // The camera and the floor are looked up independently, and the rectangle needs both.
    const std::optional<Game::FloorExtent> found = Game::ActiveFloor(level);
    if (camera == nullptr || !found) {
        return nullptr;
    }
    const Game::FloorExtent& floor = *found;
    // Both bounds start at the opposite extreme, so the first corner replaces them whatever its
    // coordinates.
    glm::vec2 low(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be the smallest positive one and would hide
    // corners with negative coordinates.
    glm::vec2 high(std::numeric_limits<float>::lowest());
    // All four corners are projected at height 0, because the view can turn or taper the floor and
    // any corner may then be the outermost.
    for (const float x : {floor.left, floor.right}) {
        for (const float z : {floor.back, floor.front}) {
            const glm::vec3 corner = camera->WorldToScreenPoint({x, 0.0f, z});
            low = glm::min(low, glm::vec2(corner));
            high = glm::max(high, glm::vec2(corner));
        }
    }
    // The bounds become a corner and a size. Corners at (100, 50), (300, 50), (80, 200) and (320,
    // 200) give low (80, 50) and high (320, 200), hence [80, 50, 240, 150].
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Asks the game manager for its level only after the main manager has initialized. A missing level
// and one of another type both come out as null, which the members below treat as no running
// level.
Level* RunningLevel(engine::Engine& engine) {
    auto* hub = engine.FindFirstActive<VX::Managers::MainManager>();
    if (hub == nullptr || !hub->HasInitialized()) {
        return nullptr;
    }
    return dynamic_cast<Level*>(hub->GameManager().ActiveLevel.Get());
}

json AreaMember(engine::Engine& engine) {
    Level* level = RunningLevel(engine);
    // Short-circuiting keeps the area lookup from running without a level or without its area
    // controller.
    const Game::Area* area =
        level && level->AreaController ? level->AreaController->ActiveArea() : nullptr;
    if (area == nullptr) {
        return nullptr;
    }
    json points = json::array();
    for (const auto& point : area->DancerPoses()) {
        // The saved level, 0 if none is stored, stands beside whether a dancer is on the point
        // now, so a mismatch between save and floor shows up in the dump.
        points.push_back({{"id", point->PointID},
                          {"stored", engine.Preferences().GetInt(
                                         Game::DancerPoint::LevelKey(point->PointID), 0)},
                          {"dancer", point->AssignedDancer() != nullptr},
                          {"screen", ScreenPosition(engine, point->GetTransform())}});
    }
    // The level can be dereferenced here because an area was found through it. "rect" may still be
    // null while the points are listed.
    return {{"level", level->AreaController->AreaLevel()},
            {"rect", FloorRect(engine, *level)},
            {"points", std::move(points)}};
}

// No running floor and a floor without dancers both give an empty array.
json DancersMember(engine::Engine& engine) {
    json dancers = json::array();
    Level* level = RunningLevel(engine);
    if (level == nullptr || !level->DancerController) {
        return dancers;
    }
    for (const auto& dancer : level->DancerController->Dancers()) {
        const engine::AnimationPlayer& player = dancer->Animation();
        // "point" ties the entry to the "id" of a point in the area member. The animation values
        // come from the dancer's player at the moment of the dump.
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

// Null means there is no dancer controller to ask; music that is merely stopped still gives an
// object, with "playing" false.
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

json SpectatorsMember(engine::Engine& engine) {
    const auto* crowd = engine.FindFirstActive<Game::SpactatorController>();
    if (crowd == nullptr) {
        return nullptr;
    }
    json feet = json::array();
    for (const auto& place : crowd->Spectators()) {
        // Empty and inactive places are skipped, so an index into "screen" is not an index into
        // Spectators().
        if (place && place->IsActive()) {
            feet.push_back(ScreenPosition(engine, place->GetTransform()));
        }
    }
    return {{"filled", crowd->FilledCount()},
            {"places", crowd->PlaceCount()},
            {"screen", std::move(feet)}};
}

json LightsMember(engine::Engine& engine) {
    const auto* show = engine.FindFirstActive<Game::LightShow>();
    if (show == nullptr) {
        return nullptr;
    }
    json lit = json::array();
    // Without beats the lit list stays empty, whatever IsLit would answer for the tiles.
    if (show->Beats()) {
        for (int row = 0; row < show->Rows(); ++row) {
            for (int column = 0; column < show->Columns(); ++column) {
                if (show->IsLit(column, row)) {
                    // Tiles are numbered along each row in turn: with 5 columns, column 3 of row 2
                    // is 2 * 5 + 3 = 13. A reader gets the column back as the remainder by the
                    // column count and the row as the quotient.
                    lit.push_back(row * show->Columns() + column);
                }
            }
        }
    }
    const glm::vec4 color = show->LitColor();
    // Only "beats" turns null when the show has none; the other values are reported regardless.
    return {{"beats", show->Beats() ? json(*show->Beats()) : json()},
            {"step", show->Step()},
            {"pattern", show->Pattern()},
            {"lit", std::move(lit)},
            {"color", {color.r, color.g, color.b, color.a}},
            {"lamps", show->LampAngles()},
            {"glow", show->Boosted()},
            {"steady", show->Steady()}};
}

json BoostMember(engine::Engine& engine) {
    Level* level = RunningLevel(engine);
    // The controller is searched for beneath the level's own object, so one elsewhere in the
    // scenes is not found.
    const auto* taps =
        level ? level->GetObject().GetComponentInChildren<Game::TapTapController>() : nullptr;
    // A missing level or controller reads as false, which the dump does not distinguish from a
    // boost that is off.
    return taps != nullptr && taps->DoubleActive();
}

}  // namespace

// Only the functions are registered here; no engine is read until one is passed to them.
void AddFloorMembers(StateDump& dump) {
    dump.Add("area", AreaMember);
    dump.Add("dancers", DancersMember);
    dump.Add("boost", BoostMember);
    dump.Add("music", MusicMember);
    dump.Add("spectators", SpectatorsMember);
    dump.Add("lights", LightsMember);
}

}  // namespace danceclub
