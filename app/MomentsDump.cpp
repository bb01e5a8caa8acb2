// Each part reads as absent (null) when its component is not in the scenes.
#include "app/MomentsDump.h"

#include <optional>

#include "engine/base/EnumNames.h"
#include "engine/runtime/Engine.h"
#include "game/feedback/Celebration.h"
#include "game/feedback/MergeSlide.h"
#include "game/feedback/MilestoneLabel.h"
#include "game/feedback/NextMoveHints.h"

namespace danceclub {
namespace {

using nlohmann::json;

// Builds a single object from four components, each looked up separately in the engine. A
// component that is found adds its own keys, and one that is not found leaves them out, so the
// object may even be empty. AddMomentsMembers registers the function under one name.
json MomentsMember(engine::Engine& engine) {
    json moments = json::object();
    if (const auto* hints = engine.FindFirstActive<Game::NextMoveHints>()) {
        const Game::NextMove* shown = hints->Shown();
        // A null here means that the hints exist but show no move; without the hints component the
        // key itself is missing.
        moments["hint"] = shown ? json(engine::EnumName(*shown)) : json();
        const std::optional<glm::vec2> tip = hints->ArrowTip();
        moments["arrow"] = tip ? json({tip->x, tip->y}) : json();
        json done = json::array();
        // Walks the whole enum, so the finished moves are listed in enum order and not in the
        // order they were done.
        for (const Game::NextMove move : engine::EnumValues<Game::NextMove>()) {
            if (hints->Done(move)) {
                done.push_back(engine::EnumName(move));
            }
        }
        moments["hintsDone"] = std::move(done);
        moments["badge"] = hints->BadgeShown();
    }
    if (const auto* slide = engine.FindFirstActive<Game::MergeSlide>()) {
        moments["merging"] = slide->Running();
    }
    if (const auto* banner = engine.FindFirstActive<Game::Celebration>()) {
        moments["banner"] = banner->IsShowing();
    }
    if (const auto* label = engine.FindFirstActive<Game::MilestoneLabel>()) {
        moments["milestone"] = label->IsShowing();
    }
    return moments;
}

}  // namespace

void AddMomentsMembers(StateDump& dump) {
    dump.Add("moments", MomentsMember);
}

}  // namespace danceclub
