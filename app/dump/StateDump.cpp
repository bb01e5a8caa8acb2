// The standard members of the state dump and writing it to a file.
#include "app/dump/StateDump.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/RunError.h"
#include "app/dump/FloorDump.h"
#include "app/dump/LevelCycleDump.h"
#include "app/dump/MenuDump.h"
#include "app/dump/MomentsDump.h"
#include "app/dump/PresentationDump.h"
#include "app/dump/SaveNoticeDump.h"
#include "engine/base/Log.h"
#include "engine/base/OutputFile.h"
#include "engine/base/Utf8.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Utf8Text.h"
#include "engine/runtime/Engine.h"

namespace danceclub {
namespace {

using nlohmann::json;

// "real" and "frame" are the clock values that FrameLoop::Stopping compares with the run's limits.
json TimeMember(engine::Engine& engine) {
    const engine::Clock& clock = engine.GetClock();
    return {{"game", clock.GameTime()},
            {"real", clock.RealTime()},
            {"frame", clock.FrameCount()},
            {"timeScale", clock.TimeScale()}};
}

// Scene names are listed in the order of their load index; "active" is null when no scene is
// active.
json ScenesMember(engine::Engine& engine) {
    json loaded = json::array();
    for (std::size_t i = 0; i < engine.Scenes().LoadedCount(); ++i) {
        loaded.push_back(engine.Scenes().GetLoaded(i).GetName());
    }
    const engine::Scene* active = engine.Scenes().GetActiveScene();
    return {{"loaded", loaded}, {"active", active ? json(active->GetName()) : json(nullptr)}};
}

// Works in two passes: readable keys go straight into the object, keys that are not UTF-8 wait
// until those are all in place.
json PrefsMember(engine::Engine& engine) {
    // std::visit picks the overload by the stored type, and "kind" keeps that type in the dump,
    // where a stored int 1 and float 1 could otherwise be confused. Strings pass through ShownText
    // because the JSON library throws when it serializes text that is not valid UTF-8.
    struct Describe {
        json operator()(int value) const { return {{"kind", "int"}, {"value", value}}; }
        json operator()(float value) const { return {{"kind", "float"}, {"value", value}}; }
        json operator()(const std::string& value) const {
            return {{"kind", "string"}, {"value", engine::ShownText(value)}};
        }
    };
    json prefs = json::object();
    std::vector<std::pair<std::string, json>> strayKeyed;
    for (const auto& [key, value] : engine.Preferences().Entries()) {
        if (engine::IsUtf8(key)) {
            prefs[key] = std::visit(Describe{}, value);
        } else {
            strayKeyed.emplace_back(key, std::visit(Describe{}, value));
        }
    }
    // Last, as in an export: a shown name never takes the name of a real key.
    for (auto& [key, entry] : strayKeyed) {
        // Each entry is stored before the next one is named, so the test also sees the names given
        // to earlier stray keys.
        prefs[engine::FreeShownName(
            key, [&](const std::string& name) { return prefs.contains(name); })] = std::move(entry);
    }
    return prefs;
}

// The counts belong to the log itself and not to an engine, hence the unnamed parameter.
json LogMember(engine::Engine&) {
    return {{"info", engine::Log::Count(engine::LogLevel::Info)},
            {"warning", engine::Log::Count(engine::LogLevel::Warning)},
            {"error", engine::Log::Count(engine::LogLevel::Error)}};
}

/// What draws the frames: null in a headless run.
json RendererMember(engine::Engine& engine) {
    const engine::Renderer* renderer = engine.GetRenderer();
    if (!renderer) {
        return nullptr;
    }
    // Fetched once, so the four values below come from the same set of counts.
    const engine::RenderCounts counts = renderer->Counts();
    return {{"painter", counts.painter},
            {"framesPresented", counts.framesPresented},
            {"framesUnchanged", counts.framesUnchanged},
            {"drawCalls", counts.drawCalls}};
}

}  // namespace

// Refusing a repeated name matters because Build assigns by name: a second writer would silently
// replace the first one's value.
void StateDump::Add(std::string name, MemberWriter writer) {
    for (const auto& member : members) {
        if (member.first == name) {
            throw std::logic_error("state dump member \"" + name + "\" is added twice");
        }
    }
    members.emplace_back(std::move(name), std::move(writer));
}

// Runs the writers in the order they were added and lets their exceptions through. Starting from
// an explicit object makes a dump without members {} rather than null.
nlohmann::json StateDump::Build(engine::Engine& engine) const {
    json dump = json::object();
    for (const auto& [name, writer] : members) {
        dump[name] = writer(engine);
    }
    return dump;
}

void StateDump::Write(const nlohmann::json& dump, const std::filesystem::path& path) {
    // Serialized before any file is touched: a dump that cannot be built leaves nothing behind.
    const std::string text = dump.dump(2) + '\n';
    // Translates a file error into the RunError that PlayGame catches, logs and turns into
    // kExitFailed. Serialization stands outside the try, so its exceptions pass unchanged.
    try {
        engine::WriteOutputFile(path, text, "the state dump");
    } catch (const engine::OutputFileError& error) {
        throw RunError(error.what());
    }
}

// PlayGame calls this before the script and the frame loop run, so a name used by two of these
// groups throws at start-up rather than at exit.
StateDump StandardStateDump() {
    StateDump dump;
    dump.Add("time", TimeMember);
    dump.Add("scenes", ScenesMember);
    dump.Add("prefs", PrefsMember);
    dump.Add("log", LogMember);
    dump.Add("renderer", RendererMember);
    AddLevelCycleMembers(dump);
    AddPresentationMembers(dump);
    AddFloorMembers(dump);
    AddMenuMembers(dump);
    AddMomentsMembers(dump);
    AddSaveNoticeMember(dump);
    return dump;
}

}  // namespace danceclub
