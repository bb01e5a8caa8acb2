// The level cycle as the dump shows it. The stored keys are shown as stored, and
// an order that does not read as one is shown as its text, so a damaged save is
// visible rather than hidden.
#include "app/dump/LevelCycleDump.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Utf8Text.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/pool/PoolID.h"
#include "framework/pool/PoolingManager.h"
#include "framework/scene/GameManager.h"
#include "framework/scene/LevelList.h"

namespace danceclub {
namespace {

using nlohmann::json;
using VX::Managers::MainManager;

// Produces three separate members from the engine they are given: the stored level keys beside the
// live scene and start flag, the counts of each pool, and the analytics events. The stored part of
// the level member is read without the main manager, so it is filled in even when no manager is
// found. AddLevelCycleMembers registers all three.
json LevelMember(engine::Engine& engine) {
    const engine::PreferenceStore& store = engine.Preferences();
    // Every key is present from the start. HasKey is asked first so that an absent level reads as
    // null and stays distinct from a stored 0.
    json level = {{"Level", store.HasKey("Level") ? json(store.GetInt("Level")) : json()},
                  {"LevelList", json()},
                  {"scene", json()},
                  {"started", false}};
    if (store.HasKey("LevelList")) {
        const std::string text = store.GetString("LevelList");
        const auto order = VX::Managers::Scene::LevelList::FromJson(text);
        // A text that parses is shown as its array of levels; any other goes in as a string, so
        // the JSON type tells a reader which case it was.
        level["LevelList"] = order ? json(order->levels) : json(engine::ShownText(text));
    }
    if (auto* hub = engine.FindFirstActive<MainManager>()) {
        // The last loaded scene may no longer be found under its handle, and "scene" then stays
        // null while "started" is still filled in.
        if (engine::Scene* scene = engine.Scenes().GetScene(hub->LastLoadedScene())) {
            level["scene"] = scene->GetName();
        }
        level["started"] = hub->GameManager().HasLevelStarted();
    }
    return level;
}

json PoolsMember(engine::Engine& engine) {
    using VX::Managers::Pool::PoolID;
    json pools = json::object();
    auto* hub = engine.FindFirstActive<MainManager>();
    if (!hub) {
        // Without a manager the object is empty; with one, each pool is listed even if both its
        // counts are 0.
        return pools;
    }
    const VX::Managers::Pool::PoolingManager& pooling = hub->PoolingManager();
    // Counts through the ids as numbers, which relies on them running from 0 to PoolIDCount - 1
    // without gaps.
    for (std::size_t value = 0; value < VX::Managers::Pool::PoolIDCount; ++value) {
        const auto id = static_cast<PoolID>(value);
        pools[std::string(engine::EnumName(id))] = {{"idle", pooling.IdleCount(id)},
                                                    {"lent", pooling.LentCount(id)}};
    }
    return pools;
}

json AnalyticsMember(engine::Engine& engine) {
    json events = json::array();
    // Events keep the order in which Sent() holds them.
    for (const engine::ProgressionEvent& event : engine.Analytics().Sent()) {
        events.push_back({{"status", std::string(engine::EnumName(event.status))},
                          {"name", event.name},
                          {"time", event.time}});
    }
    return events;
}

}  // namespace

void AddLevelCycleMembers(StateDump& dump) {
    dump.Add("level", LevelMember);
    dump.Add("pools", PoolsMember);
    dump.Add("analytics", AnalyticsMember);
}

}  // namespace danceclub
