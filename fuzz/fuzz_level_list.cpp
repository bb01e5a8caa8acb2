// The stored level order: any text under "LevelList" reads as an order or as none, an
// order reads back from its own text, and choosing from it stays in the catalogue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "framework/scene/LevelList.h"

using VX::Managers::Scene::LevelList;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEchoToStderr(false);
    engine::MemoryPreferenceStore store;
    store.SetString("LevelList", std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<LevelList> list = LevelList::Load(store);
    if (!list) {
        return 0;
    }
    const std::optional<LevelList> again = LevelList::FromJson(list->ToJson());
    if (!again || again->levels != list->levels) {
        std::abort();
    }
    for (const int levelId : {0, 1, -1, INT32_MAX, INT32_MIN}) {
        for (const int levelCount : {1, 7, INT32_MAX}) {
            const int level = list->Choose(levelId, levelCount);
            if (level < 0 || level >= levelCount) {
                std::abort();
            }
        }
    }
    return 0;
}
