// Shared by the data loader tests: a scratch data folder the tests write JSON files
// into, an engine reading it, and component, asset and record types of every field kind.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLoader.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"

#include "tests/support/ScratchFolder.h"

namespace data_test {

enum class Mood { Calm, Wild };

constexpr std::string_view EnumNameOf(Mood value) {
    switch (value) {
        case Mood::Calm:
            return "Calm";
        case Mood::Wild:
            return "Wild";
    }
    return {};
}

}  // namespace data_test

namespace data_test {

struct Palette : engine::Asset {
    std::string title;
    std::vector<float> weights;
    Palette* next = nullptr;
    int loads = 0;

    void Describe(engine::Fields& fields) override {
        fields.Add("title", title);
        fields.Add("weights", weights);
        fields.Add("next", next);
    }
    void OnLoad() override { ++loads; }
};

struct Sticker : engine::Asset {};

/// A nested record: no component, no asset, just fields.
struct Move {
    std::string name;
    int beats = 0;
    Mood mood = Mood::Calm;

    void Describe(engine::Fields& fields) {
        fields.Add("name", name);
        fields.Add("beats", beats);
        fields.Add("mood", mood);
    }
};

struct Marker : engine::Component {
    int id = 0;
    /// Hooks run by anything built from data, for the tests that build without running any.
    static inline int created = 0;

    void Describe(engine::Fields& fields) override { fields.Add("id", id); }
    void OnCreate() override { ++created; }
};

/// Every kind of field a data file can set.
struct Everything : engine::Component {
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    Mood mood = Mood::Calm;
    Palette* palette = nullptr;
    const engine::Template* spawn = nullptr;
    engine::Ref<Marker> target;
    engine::Ref<engine::SceneObject> anchor;
    std::vector<int> counts;
    std::vector<Move> moves;
    std::vector<engine::Ref<engine::SceneObject>> group;
    Move lead;
    std::optional<int> maybe;

    void Describe(engine::Fields& fields) override {
        fields.Add("flag", flag);
        fields.Add("count", count);
        fields.Add("speed", speed);
        fields.Add("precise", precise);
        fields.Add("label", label);
        fields.Add("size", size);
        fields.Add("offset", offset);
        fields.Add("tint", tint);
        fields.Add("mood", mood);
        fields.Add("palette", palette);
        fields.Add("spawn", spawn);
        fields.Add("target", target);
        fields.Add("anchor", anchor);
        fields.Add("counts", counts);
        fields.Add("moves", moves);
        fields.Add("group", group);
        fields.Add("lead", lead);
        fields.Add("maybe", maybe);
    }
};

/// A scratch data folder, removed with everything in it.
class DataFolder {
  public:
    DataFolder() {
        for (const char* kind : {"scenes", "templates", "assets", "resources"}) {
            std::filesystem::create_directories(scratch / kind);
        }
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// Writes `text` at a path relative to the folder ("scenes/A.json"), making folders.
    void Write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path path = scratch / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    const std::filesystem::path& Root() const { return scratch.Root(); }

  private:
    test_support::ScratchFolder scratch{"data-test"};
};

class DataTest : public ::testing::Test {
  protected:
    DataTest() {
        types.RegisterComponent<Marker>("Marker");
        types.RegisterComponent<Everything>("Everything");
        types.RegisterAsset<Palette>("Palette");
        types.RegisterAsset<Sticker>("Sticker");
        Marker::created = 0;
    }
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    /// Indexes the folder as it is now and makes its scenes and assets loadable.
    engine::DataLoader& Open() {
        auto source = std::make_unique<engine::DataLoader>(folder.Root(), types);
        engine::DataLoader& opened = *source;
        engine.Assets().SetSource(std::move(source));
        opened.RegisterScenes(engine.Scenes(), engine.Assets());
        loader = &opened;
        return opened;
    }
    /// Writes scenes/<name>.json, opens the folder and loads the scene.
    engine::Scene& LoadText(const std::string& name, std::string_view text) {
        folder.Write("scenes/" + name + ".json", text);
        Open();
        return engine.Scenes().LoadScene(name);
    }
    /// The message of the DataError that loading the asset `name` throws, or "" when none.
    std::string AssetLoadError(const std::string& name) {
        try {
            engine.Assets().Load(name);
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "";
    }
    /// The message of the DataError that loading scene `name` throws, or "" when none.
    std::string LoadError(const std::string& name, std::string_view text) {
        try {
            LoadText(name, text);
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "";
    }

    DataFolder folder;
    engine::TypeRegistry types;
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
    engine::DataLoader* loader = nullptr;
};

}  // namespace data_test
