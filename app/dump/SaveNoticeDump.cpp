// Read from the notice component and from the store itself, so a dump shows both sides.
#include "app/dump/SaveNoticeDump.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/menu/SaveNotice.h"

namespace danceclub {

void AddSaveNoticeMember(StateDump& dump) {
    dump.Add("saveNotice", [](engine::Engine& engine) -> nlohmann::json {
        const auto notices = engine.FindAll<VX::Managers::Menu::SaveNotice>(true);
        const bool failing = engine.Preferences().SavingFails();
        if (notices.empty()) {
            return {{"savingFails", failing}, {"shown", false}, {"text", nullptr}};
        }
        const VX::Managers::Menu::SaveNotice& notice = *notices.front();
        return {{"savingFails", failing}, {"shown", notice.Shown()}, {"text", notice.Message()}};
    });
}

}  // namespace danceclub
