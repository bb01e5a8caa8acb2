// The JSON forms of objects, components, templates, scenes and assets.
#include "engine/data/DataLoader.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/data/AssetStore.h"
#include "engine/data/DataError.h"
#include "engine/data/Fields.h"
#include "engine/data/JsonFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The keys an object description may have. BuildObject refuses any other, so a new key must be
// listed here as well as read there.
constexpr std::string_view objectKeys[] = {"name",  "active",     "position", "rotation",
                                           "scale", "components", "children"};

// The name a file is known by: "scenes/Levels/Club.json" gives "Club". Subfolders are dropped, so
// they do not keep equal file names apart.
std::string Stem(const std::filesystem::path& path) {
    return path.stem().string();
}

}  // namespace

// Only lists file names; contents are read on request. The registry is kept by reference and must
// outlive the loader.
DataLoader::DataLoader(std::filesystem::path dataFolder, const TypeRegistry& types)
    : folder(std::move(dataFolder)), types(types) {
    if (!std::filesystem::is_directory(folder)) {
        throw DataError(folder.string() + ": data folder not found");
    }
    Index("scenes", sceneFiles);
    Index("templates", templateFiles);
    Index("assets", assetFiles);
    // Shares the map with "assets", so a resource and an asset of the same name clash, and
    // LoadAsset finds either by name alone.
    Index("resources", assetFiles);
}

// Maps each .json file below the kind's folder, at any depth, to its name. A kind without a folder
// just adds nothing.
void DataLoader::Index(const std::string& kind,
                       std::map<std::string, FileEntry, std::less<>>& into) {
    const std::filesystem::path root = folder / kind;
    if (!std::filesystem::is_directory(root)) {
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no set order; sorting makes a name clash report the same two files
    // in the same roles each time.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // Lexically: the path was found under the folder, and resolving links for each file
        // costs more than reading it.
        const std::string displayName = path.lexically_relative(folder).generic_string();
        // On a clash emplace keeps the earlier entry, whose file the error can then name too.
        auto [existing, added] = into.emplace(Stem(path), FileEntry{path, displayName});
        if (!added) {
            throw DataError(displayName + ": name \"" + Stem(path) + "\" is already used by " +
                            existing->second.displayName);
        }
    }
}

void DataLoader::CheckStop() const {
    if (stopTest && stopTest()) {
        throw LoadStopped();
    }
}

// The context's template lookup holds this loader and the store by reference, so both must outlive
// the context.
LoadContext DataLoader::MakeContext(const std::string& file, AssetStore& assets) {
    return LoadContext(file, assets, [this, &assets](std::string_view name) -> const Template& {
        return GetTemplate(name, assets);
    });
}

// Reads no scene file yet: the callback does so each time it is called, and needs the loader and
// the store to be alive then.
void DataLoader::RegisterScenes(SceneManager& scenes, AssetStore& assets) {
    for (const auto& [name, file] : sceneFiles) {
        scenes.Register(name, file.displayName,
                        [this, &assets](Scene& scene) { BuildScene(scene, assets); });
    }
}

void DataLoader::BuildScene(Scene& scene, AssetStore& assets) {
    auto found = sceneFiles.find(scene.GetName());
    if (found == sceneFiles.end()) {
        throw DataError("scene \"" + scene.GetName() + "\" has no file");
    }
    const FileEntry& file = found->second;
    CheckStop();
    const Json json = ReadJsonFile(file.path, file.displayName);
    LoadContext context = MakeContext(file.displayName, assets);
    Fields top(json, context, {"objects"});
    top.RejectUnknown();
    const auto objects = json.find("objects");
    if (objects == json.end() || !objects->is_array()) {
        throw context.Error("expected an array \"objects\"");
    }
    for (const Json& object : *objects) {
        scene.AddRoot(BuildObject(object, context, ""));
    }
    // References are resolved only after all roots are in the scene, so an object may refer to one
    // listed later in the file.
    context.SetObjectResolver([&scene](std::string_view path) { return scene.Find(path); });
    context.ResolveDeferred();
}

// The file is read on the first request and its JSON kept with the builder. Each Build then makes
// a new object tree from it with a context of its own, so a wrong field shows up at Build, not
// here.
const Template& DataLoader::GetTemplate(std::string_view name, AssetStore& assets) {
    if (auto found = templates.find(name); found != templates.end()) {
        return *found->second;
    }
    auto file = templateFiles.find(name);
    if (file == templateFiles.end()) {
        throw DataError("no template named \"" + std::string(name) + "\"");
    }
    CheckStop();
    // Shared because the builder outlives this call and std::function needs a copyable callable;
    // copies then share one parsed document.
    auto json =
        std::make_shared<const Json>(ReadJsonFile(file->second.path, file->second.displayName));
    const std::string displayName = file->second.displayName;
    auto made = std::make_unique<Template>(
        std::string(name), [this, &assets, json, displayName]() -> std::unique_ptr<SceneObject> {
            LoadContext context = MakeContext(displayName, assets);
            std::unique_ptr<SceneObject> root = BuildObject(*json, context, "");
            SceneObject* rootObject = root.get();
            // Paths inside a template start at its root object's name.
            context.SetObjectResolver([rootObject](std::string_view path) -> SceneObject* {
                // With a root named "Car", "Car/Wheel" splits at 3: "Car" matches and "Wheel" is
                // looked up below the root. Plain "Car" has no slash and gives the root itself.
                // Another first name gives null.
                const std::size_t slash = path.find('/');
                if (path.substr(0, slash) != rootObject->GetName()) {
                    return nullptr;
                }
                return slash == std::string_view::npos ? rootObject
                                                       : rootObject->Find(path.substr(slash + 1));
            });
            context.ResolveDeferred();
            return root;
        });
    const Template& stored = *made;
    // The map owns the template through a pointer, so the returned reference stays good when more
    // templates are added.
    templates.emplace(std::string(name), std::move(made));
    return stored;
}

// Builds one object, then its components, then its children by recursion. The path grows on the
// way down: child "Bar" of "Club" gets "Club/Bar". An exception drops the part built so far, as
// each level owns its object.
std::unique_ptr<SceneObject> DataLoader::BuildObject(const Json& json, LoadContext& context,
                                                     const std::string& parentPath) const {
    CheckStop();
    context.CountObject();
    if (!json.is_object()) {
        throw context.Error("expected an object description");
    }
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string()) {
        throw context.Error("an object needs a \"name\" string");
    }
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    context.SetObject(path);
    auto object = std::make_unique<SceneObject>(name->get<std::string>());

    Fields pose(json, context, {std::begin(objectKeys), std::end(objectKeys)});
    // These starting values stand for keys the file leaves out: active, at the origin, unrotated,
    // at scale 1.
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    pose.Add("active", active);
    pose.Add("position", position);
    pose.Add("rotation", rotation);
    pose.Add("scale", scale);
    for (auto member = json.begin(); member != json.end(); ++member) {
        if (std::find(std::begin(objectKeys), std::end(objectKeys), member.key()) ==
            std::end(objectKeys)) {
            throw context.Error("unknown object key \"" + member.key() + "\"");
        }
    }
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalEulerAngles(rotation);
    object->GetTransform().SetLocalScale(scale);
    object->SetActive(active);

    if (auto components = json.find("components"); components != json.end()) {
        if (!components->is_array()) {
            throw context.Error("\"components\" must be an array");
        }
        for (const Json& component : *components) {
            AddComponent(*object, component, context);
        }
    }
    if (auto children = json.find("children"); children != json.end()) {
        if (!children->is_array()) {
            throw context.Error("\"children\" must be an array");
        }
        for (const Json& child : *children) {
            object->AddChild(BuildObject(child, context, path));
        }
    }
    // The children moved the context to their own paths; this returns it to the present object.
    context.SetObject(path);
    return object;
}

// The result points into `json`, which must outlive it. The tests run in this order because a
// const JSON value may not be indexed with a missing key.
const std::string& DataLoader::TypeOf(const Json& json, const LoadContext& context,
                                      std::string_view what) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        throw context.Error(std::string(what) + " needs a \"type\" string");
    }
    return json["type"].get_ref<const std::string&>();
}

void DataLoader::AddComponent(SceneObject& object, const Json& json, LoadContext& context) const {
    const std::string& type = TypeOf(json, context, "a component");
    const TypeRegistry::ComponentFactory* factory = types.FindComponent(type);
    if (!factory) {
        throw context.Error("unknown component type \"" + type + "\"");
    }
    Component& component = (*factory)(object);
    FieldScope scope(context, type);
    Fields fields(json, context, {"type", "enabled"});
    bool enabled = true;
    fields.Add("enabled", enabled);
    component.SetEnabled(enabled);
    component.Describe(fields);
    // Has to follow Describe: until the component has named its fields, they would count as
    // unknown.
    fields.RejectUnknown();
}

// The asset is in the store before its fields are read, so in a circle of references another asset
// can receive it while it is half set and before its OnLoad. If a later step throws,
// AssetStore::Load takes it out again.
Asset& DataLoader::LoadAsset(std::string_view name, AssetStore& store) {
    auto file = assetFiles.find(name);
    if (file == assetFiles.end()) {
        throw DataError("no asset named \"" + std::string(name) + "\"");
    }
    CheckStop();
    const Json json = ReadJsonFile(file->second.path, file->second.displayName);
    LoadContext context = MakeContext(file->second.displayName, store);
    const std::string& type = TypeOf(json, context, "an asset");
    const TypeRegistry::AssetFactory* factory = types.FindAsset(type);
    if (!factory) {
        throw context.Error("unknown asset type \"" + type + "\"");
    }
    std::unique_ptr<Asset> made = (*factory)();
    // Must precede Add, which files the asset under its name.
    made->SetName(std::string(name));
    Asset& asset = store.Add(std::move(made));
    context.SetObject(std::string(name));
    Fields fields(json, context, {"type"});
    asset.Describe(fields);
    fields.RejectUnknown();
    // References are resolved before OnLoad, so the hook can use them.
    context.ResolveDeferred();
    asset.OnLoad();
    return asset;
}

// Lists only files directly in the folder: for "Songs", resources/Songs/A.json counts and
// resources/Songs/Old/B.json does not. The order is the map's, by name, and an unknown folder
// gives an empty list.
std::vector<std::string> DataLoader::ListResourceFolder(std::string_view resourceFolder) {
    std::vector<std::string> names;
    const std::filesystem::path root = folder / "resources" / resourceFolder;
    for (const auto& [name, file] : assetFiles) {
        if (file.path.parent_path() == root) {
            names.push_back(name);
        }
    }
    return names;
}

// The folder is not needed, as names are unique across all assets and resources.
std::string DataLoader::ResourceAssetName(std::string_view, std::string_view entry) {
    return std::string(entry);
}

void DataLoader::BuildEverything(Services& services) {
    for (const auto& [name, file] : assetFiles) {
        // Assets already loaded through a reference from an earlier one are just found again.
        services.assets.Load(name);
    }
    for (const auto& [name, file] : templateFiles) {
        // The built tree is dropped at once; the template itself stays for later use.
        GetTemplate(name, services.assets).Build();
    }
    for (const auto& [name, file] : sceneFiles) {
        // Each scene lives for one turn of the loop, so its objects are gone before the next file
        // is read.
        Scene scene(services, name, file.displayName);
        BuildScene(scene, services.assets);
    }
}

}  // namespace engine
