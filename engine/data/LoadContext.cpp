// Error lines and deferred reference resolution for one data file.
#include "engine/data/LoadContext.h"

namespace engine {

// Tracks where loading stands so that Error can name the place. The field path is a stack that
// FieldScope pushes and pops, and Defer copies it together with the object name. ResolveDeferred
// puts each copy back before running its callback, so it replaces the current object name and ends
// with an empty path.
void LoadContext::PushField(std::string_view name) {
    fieldPath.emplace_back(name);
}

void LoadContext::CountObject() {
    if (++objectCount > maxObjects) {
        throw DataError(file + ": more than " + std::to_string(maxObjects) + " objects");
    }
}

void LoadContext::Defer(std::function<void()> resolve) {
    deferred.push_back({objectName, fieldPath, std::move(resolve)});
}

void LoadContext::ResolveDeferred() {
    for (Deferred& reference : deferred) {
        objectName = reference.object;
        fieldPath = reference.fields;
        reference.resolve();
    }
    deferred.clear();
    fieldPath.clear();
}

DataError LoadContext::Error(std::string_view message) const {
    std::string line = file;
    if (!objectName.empty()) {
        line += ": object \"" + objectName + "\"";
    }
    if (!fieldPath.empty()) {
        std::string joined;
        for (const std::string& part : fieldPath) {
            // An index joins without a dot: "items", "[2]", "pos" give items[2].pos.
            joined += (joined.empty() || part.front() == '[' ? "" : ".") + part;
        }
        line += ": field \"" + joined + "\"";
    }
    line += ": ";
    line += message;
    return DataError(line);
}

}  // namespace engine
