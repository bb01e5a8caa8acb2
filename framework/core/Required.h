// Reaching what a component's field refers to, with one clear error when the
// field was left empty in data.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "framework/core/NullReferenceError.h"

namespace VX {

/// `*reference`; throws NullReferenceError "<owner>: <field> is not set" when it is empty.
template <class Reference>
auto& Required(const Reference& reference, const engine::Component& owner, std::string_view field) {
    if (!reference) {
        throw NullReferenceError(owner.Description() + ": " + std::string(field) + " is not set");
    }
    return *reference;
}

}  // namespace VX
