// Reading the plain kinds of field values.
#include "engine/data/Fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Binds one JSON object to C++ values: Take finds a member and notes its name, a Read overload
// checks the JSON kind and converts it, and RejectUnknown compares the source with the noted
// names. RejectUnknown therefore has to run after the last Add, or fields not yet asked for would
// be reported as unknown. Errors are built by the context, which adds the file, object and field
// path. The source and the context are held by reference and must outlive this object.
Fields::Fields(const Json& source, LoadContext& context, std::vector<std::string_view> reserved)
    : source(source), context(context), reserved(std::move(reserved)) {
    Expect(source.is_object(), "an object");
}

const Fields::Json* Fields::Take(std::string_view name) {
    auto found = source.find(name);
    if (found == source.end()) {
        return nullptr;
    }
    // Only a view is stored, so the name's characters must stay alive until RejectUnknown has run;
    // a string literal's do.
    taken.push_back(name);
    return &*found;
}

void Fields::RejectUnknown() const {
    for (auto member = source.begin(); member != source.end(); ++member) {
        const std::string& key = member.key();
        const auto matches = [&](std::string_view known) { return known == key; };
        if (std::none_of(taken.begin(), taken.end(), matches) &&
            std::none_of(reserved.begin(), reserved.end(), matches)) {
            throw context.Error("unknown field \"" + key + "\"");
        }
    }
}

void Fields::Read(const Json& json, bool& value) const {
    Expect(json.is_boolean(), "true or false");
    value = json.get<bool>();
}

void Fields::Read(const Json& json, int& value) const {
    Expect(json.is_number_integer(), "an integer");
    const auto wide = json.get<std::int64_t>();
    // Unsigned values are compared unsigned because `wide` can wrap: 18446744073709551615 becomes
    // -1 there and would pass the signed range test.
    Expect(json.is_number_unsigned()
               ? json.get<std::uint64_t>() <=
                     static_cast<std::uint64_t>(std::numeric_limits<int>::max())
               : wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max(),
           "a 32-bit integer");
    value = static_cast<int>(wide);
}

void Fields::Read(const Json& json, double& value) const {
    Expect(json.is_number(), "a number");
    value = json.get<double>();
    Expect(std::isfinite(value), "a finite number");
}

void Fields::Read(const Json& json, float& value) const {
    double wide = 0;
    Read(json, wide);
    // Checked while still a double: 1e39 is finite there but beyond the largest float, about
    // 3.4e38, and converting it would be undefined.
    Expect(std::fabs(wide) <= std::numeric_limits<float>::max(), "a number in float range");
    value = static_cast<float>(wide);
}

void Fields::Read(const Json& json, std::string& value) const {
    Expect(json.is_string(), "a string");
    value = json.get<std::string>();
}

namespace {

template <int N, class Vector>
void ReadVector(const nlohmann::json& json, Vector& value, const LoadContext& context) {
    // The length must match exactly, so [1, 2] for a three-part vector fails instead of leaving
    // the last component at its old value.
    if (!json.is_array() || json.size() != N ||
        !std::all_of(json.begin(), json.end(), [](const auto& item) { return item.is_number(); })) {
        throw context.Error("expected an array of " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
        // As for float fields: a value the float cannot hold is refused, not made infinite.
        const auto wide = json[i].template get<double>();
        if (!(std::fabs(wide) <= std::numeric_limits<float>::max())) {
            throw context.Error("expected an array of " + std::to_string(N) +
                                " numbers in float range");
        }
        value[i] = static_cast<float>(wide);
    }
}

}  // namespace

void Fields::Read(const Json& json, glm::vec2& value) const {
    ReadVector<2>(json, value, context);
}
void Fields::Read(const Json& json, glm::vec3& value) const {
    ReadVector<3>(json, value, context);
}
void Fields::Read(const Json& json, glm::vec4& value) const {
    ReadVector<4>(json, value, context);
}

void Fields::Read(const Json& json, const Template*& value) const {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    const std::string name = ReferenceName(json, "$template");
    try {
        // Only the address is kept, so the template must outlive whatever holds `value`.
        value = &context.GetTemplate(name);
    } catch (const DataError& error) {
        // The lookup knows the template, not who asked for it: say where it was named.
        throw context.Error(error.what());
    }
}

Asset& Fields::LoadAsset(const std::string& name) const {
    try {
        return context.Assets().Load(name);
    } catch (const DataError& error) {
        // The caught message becomes the tail of a new error that starts with this file, object
        // and field.
        throw context.Error(error.what());
    }
}

std::string Fields::ReferenceName(const Json& json, const char* key) const {
    // Exactly one member is allowed: a stray key beside the name is refused here, since
    // RejectUnknown checks only the names of its own source's members.
    if (json.is_object() && json.size() == 1) {
        if (auto name = json.find(key); name != json.end() && name->is_string()) {
            return name->get<std::string>();
        }
    }
    throw context.Error(std::string("expected {\"") + key + "\": \"Name\"}");
}

}  // namespace engine
