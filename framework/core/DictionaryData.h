// One editable key-value entry of the asset registry.
#pragma once

#include <optional>
#include <string>

#include "engine/data/Fields.h"

namespace VX {

template <class T>
struct DictionaryData {
    /// Empty for an entry written without a key, which the registry refuses.
    std::optional<std::string> key;
    T value{};

    void Describe(engine::Fields& fields) {
        fields.Add("key", key);
        fields.Add("value", value);
    }
};

}  // namespace VX
