// The stored counter picks the scene; a negative counter from an edited save
// still picks one of the list.
#include "framework/scene/SceneLoader.h"
#include "framework/scene/LevelIndex.h"

#include <stdexcept>

#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"

namespace VX::Utility {

void SceneLoader::Describe(engine::Fields& fields) {
    fields.Add("sceneNames", sceneNames);
}

void SceneLoader::OnStart() {
    if (sceneNames.empty()) {
        throw std::logic_error(Description() + ": sceneNames is empty");
    }
    const auto count = static_cast<long long>(sceneNames.size());
    const long long remainder =
        Managers::Scene::StoredLevelIndex(GetEngine().Preferences()) % count;
    const auto index = static_cast<std::size_t>(remainder < 0 ? remainder + count : remainder);
    GetEngine().Scenes().LoadScene(sceneNames[index], engine::LoadSceneMode::Single);
}

}  // namespace VX::Utility
