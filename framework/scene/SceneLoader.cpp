// The stored counter picks the scene; a negative counter from an edited save
// still picks one of the list.
#include "framework/scene/SceneLoader.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/data/Fields.h"
#include "engine/prefs/PreferenceStore.h"

namespace VX::Utility {

void SceneLoader::Describe(engine::Fields& fields) {
    fields.Add("sceneNames", sceneNames);
}

void SceneLoader::OnStart() {
    if (sceneNames.empty()) {
        throw std::logic_error(Description() + ": sceneNames is empty");
    }
    engine::PreferenceStore& store = GetEngine().Preferences();
    std::size_t index = 0;
    if (store.HasKey("Level")) {
        const auto count = static_cast<long long>(sceneNames.size());
        const long long remainder = store.GetInt("Level") % count;
        index = static_cast<std::size_t>(remainder < 0 ? remainder + count : remainder);
    }
    GetEngine().Scenes().LoadScene(sceneNames[index], engine::LoadSceneMode::Single);
}

}  // namespace VX::Utility
