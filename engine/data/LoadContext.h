// What the loader knows while it builds one file: the file, the object and field
// being read (for error lines), and the references to resolve once all is built.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

class AssetStore;
class SceneObject;
class Template;

class LoadContext {
  public:
    using ObjectResolver = std::function<SceneObject*(std::string_view path)>;
    using TemplateResolver = std::function<const Template&(std::string_view name)>;

    LoadContext(std::string file, AssetStore& assets, TemplateResolver templates)
        : file(std::move(file)), assets(assets), templates(std::move(templates)) {}

    const std::string& File() const { return file; }
    AssetStore& Assets() const { return assets; }
    const Template& GetTemplate(std::string_view name) const { return templates(name); }

    /// Sets how "$object" paths are found; only known once the file's objects exist.
    void SetObjectResolver(ObjectResolver resolver) { objects = std::move(resolver); }
    SceneObject* FindObject(std::string_view path) const {
        return objects ? objects(path) : nullptr;
    }

    /// A file describes at most this many scene objects, children included: far more than
    /// any screen shows, and each costs memory and time to build.
    static constexpr std::size_t maxObjects = 5000;
    /// Counts one more object of the file; a DataError naming the file past maxObjects.
    void CountObject();

    void SetObject(std::string name) { objectName = std::move(name); }
    const std::string& Object() const { return objectName; }
    void PushField(std::string_view name);
    void PopField() { fieldPath.pop_back(); }

    /// Runs `resolve` after the whole file is built, with this moment's object and field as the
    /// place any error names.
    void Defer(std::function<void()> resolve);
    /// Runs the deferred references in the order they were read.
    void ResolveDeferred();

    /// `file: object "name": field "a.b": message`.
    DataError Error(std::string_view message) const;

  private:
    struct Deferred {
        std::string object;
        std::vector<std::string> fields;
        std::function<void()> resolve;
    };

    std::string file;
    AssetStore& assets;
    TemplateResolver templates;
    ObjectResolver objects;
    std::string objectName;
    std::vector<std::string> fieldPath;
    std::vector<Deferred> deferred;
    std::size_t objectCount = 0;
};

/// Names the field being read for the lifetime of the scope.
class FieldScope {
  public:
    FieldScope(LoadContext& context, std::string_view name) : context(context) {
        context.PushField(name);
    }
    ~FieldScope() { context.PopField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

  private:
    LoadContext& context;
};

}  // namespace engine
