// Field binding: a component, asset or record names its fields once in
// Describe(Fields&), and the loader sets each one from the data file by name.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeName.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetStore.h"
#include "engine/data/LoadContext.h"

namespace engine {

class Fields;

template <class T>
concept Describable = requires(T& value, Fields& fields) {
    value.Describe(fields);
};

class Fields {
  public:
    using Json = nlohmann::json;

    /// `source` must be a JSON object; `reserved` keys belong to the loader, not to fields.
    Fields(const Json& source, LoadContext& context, std::vector<std::string_view> reserved = {});

    /// Sets `value` from the member `name` when the file has one; leaves it as it is otherwise.
    template <class T>
    void Add(std::string_view name, T& value) {
        const Json* member = Take(name);
        if (member) {
            FieldScope scope(context, name);
            Read(*member, value);
        }
    }

    /// Fails on the first member of the source that no Add asked for.
    void RejectUnknown() const;

    /// Runs `check` on what was read: a std::invalid_argument it throws fails the load with its
    /// message, naming the file and the object.
    template <class Check>
    void Validate(Check&& check) const {
        try {
            std::forward<Check>(check)();
        } catch (const std::invalid_argument& error) {
            throw context.Error(error.what());
        }
    }

    LoadContext& Context() const { return context; }

  private:
    const Json* Take(std::string_view name);
    void Expect(bool condition, std::string_view kind) const {
        if (!condition) {
            throw context.Error("expected " + std::string(kind));
        }
    }

    void Read(const Json& json, bool& value) const;
    void Read(const Json& json, int& value) const;
    void Read(const Json& json, float& value) const;
    void Read(const Json& json, double& value) const;
    void Read(const Json& json, std::string& value) const;
    void Read(const Json& json, glm::vec2& value) const;
    void Read(const Json& json, glm::vec3& value) const;
    void Read(const Json& json, glm::vec4& value) const;
    void Read(const Json& json, const Template*& value) const;

    template <NamedEnum E>
    void Read(const Json& json, E& value) const {
        if (!json.is_string()) {
            throw context.Error("expected an enumerator name (" + EnumNameList<E>() + ")");
        }
        const auto parsed = EnumFromName<E>(json.get_ref<const std::string&>());
        if (!parsed) {
            throw context.Error("unknown enumerator \"" + json.get<std::string>() +
                                "\" (expected " + EnumNameList<E>() + ")");
        }
        value = *parsed;
    }

    template <class T>
    requires std::derived_from<T, Asset>
    void Read(const Json& json, T*& value) const {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        const std::string name = ReferenceName(json, "$asset");
        Asset& asset = LoadAsset(name);
        value = dynamic_cast<T*>(&asset);
        if (!value) {
            throw context.Error("asset \"" + name + "\" is not a " + TypeName<T>());
        }
    }

    template <class T>
    void Read(const Json& json, Ref<T>& value) const {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        std::string path = ReferenceName(json, "$object");
        // The referenced object may be built after this one: resolve once all exist.
        context.Defer([this_context = &context, path = std::move(path), &value] {
            SceneObject* object = this_context->FindObject(path);
            if (!object) {
                throw this_context->Error("no object at \"" + path + "\"");
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                value = object;
            } else {
                T* component = object->GetComponent<T>();
                if (!component) {
                    throw this_context->Error("object \"" + path + "\" has no " + TypeName<T>());
                }
                value = component;
            }
        });
    }

    template <class T>
    void Read(const Json& json, std::vector<T>& value) const {
        Expect(json.is_array(), "an array");
        value.clear();
        value.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            FieldScope scope(context, "[" + std::to_string(i) + "]");
            Read(json[i], value[i]);
        }
    }

    /// Null leaves the optional empty.
    template <class T>
    void Read(const Json& json, std::optional<T>& value) const {
        if (json.is_null()) {
            value.reset();
            return;
        }
        Read(json, value.emplace());
    }

    template <Describable R>
    requires(!std::derived_from<R, Asset>) void Read(const Json& json, R& record) const {
        Expect(json.is_object(), "an object");
        Fields nested(json, context);
        record.Describe(nested);
        nested.RejectUnknown();
    }

    /// The name in {"<key>": "Name"}.
    std::string ReferenceName(const Json& json, const char* key) const;
    /// The named asset, loaded if need be; a failure names this field too.
    Asset& LoadAsset(const std::string& name) const;

    const Json& source;
    LoadContext& context;
    std::vector<std::string_view> reserved;
    std::vector<std::string_view> taken;
};

}  // namespace engine
