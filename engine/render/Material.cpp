// Colour properties by name, checked for duplicates when the material is loaded.
#include "engine/render/Material.h"

#include <algorithm>
#include <string>

#include "engine/data/Fields.h"

namespace engine {
namespace {

/// The entry named `name` in a list of named colours, const or not, or null.
template <class List>
auto FindColor(List& colors, std::string_view name) -> decltype(colors.data()) {
    // The first match wins, which the duplicate check in Describe relies on. The pointer is good
    // only until the list grows.
    const auto found = std::find_if(colors.begin(), colors.end(),
                                    [name](const auto& entry) { return entry.name == name; });
    return found == colors.end() ? nullptr : &*found;
}

}  // namespace

bool Material::HasColor(std::string_view name) const {
    return FindColor(colors, name) != nullptr;
}

glm::vec4 Material::GetColor(std::string_view name) const {
    const auto* found = FindColor(colors, name);
    // A missing property looks the same as a stored transparent black; callers that must tell them
    // apart ask HasColor first, as the frame's background does.
    return found ? found->color : glm::vec4(0.0f);
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
    if (auto* found = FindColor(colors, name)) {
        found->color = color;
        return;
    }
    // The name is copied, so the caller's view need not outlive the call.
    colors.push_back({std::string(name), color});
}

void Material::Describe(Fields& fields) {
    fields.Add("colors", colors);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (colors[i].name.empty()) {
            throw fields.Context().Error("colors[" + std::to_string(i) + "]: no name");
        }
        // The search returns the first entry of that name, so a repeat finds an address other than
        // its own: with names A, B, A, entry 2 finds entry 0 and is reported.
        if (FindColor(colors, colors[i].name) != &colors[i]) {
            throw fields.Context().Error("colors[" + std::to_string(i) + "]: \"" + colors[i].name +
                                         "\" is given twice");
        }
    }
}

void Material::NamedColor::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("color", color);
}

}  // namespace engine
