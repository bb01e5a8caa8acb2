// Sets a component's data fields from a JSON text, as a scene file would: assets by name from
// the engine's store, objects by name from the loaded scenes, templates through `templates`.
#pragma once

#include <stdexcept>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/data/LoadContext.h"
#include "engine/runtime/Engine.h"

namespace test_support {

inline void Configure(engine::Engine& engine, engine::Component& component, std::string_view json,
                      engine::LoadContext::TemplateResolver templates = {}) {
    const nlohmann::json source = nlohmann::json::parse(json);
    if (!templates) {
        templates = [](std::string_view) -> const engine::Template& {
            throw std::logic_error("no templates here");
        };
    }
    engine::LoadContext context("test", engine.Assets(), std::move(templates));
    context.SetObjectResolver(
        [&engine](std::string_view path) { return engine.FindObjectNamed(path); });
    engine::Fields fields(source, context);
    component.Describe(fields);
    fields.RejectUnknown();
    context.ResolveDeferred();
}

}  // namespace test_support
