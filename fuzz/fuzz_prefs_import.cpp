// `prefs import`: any text is either a backup, which the store then equals and whose
// export imports to the same entries, or refused with the store left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/sqlite/OpenPreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEchoToStderr(false);
    const std::unique_ptr<engine::PreferenceStore> store = engine::OpenPreferenceStore(":memory:");
    store->SetString("kept", "before the import");
    const auto before = store->Entries();
    try {
        engine::ImportPreferences(*store,
                                  std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const engine::PreferenceTransferError&) {
        if (store->Entries() != before) {
            std::abort();
        }
        return 0;
    }
    const auto imported = store->Entries();
    const std::unique_ptr<engine::PreferenceStore> copy = engine::OpenPreferenceStore(":memory:");
    engine::ImportPreferences(*copy, engine::ExportPreferences(*store));
    if (copy->Entries() != imported) {
        std::abort();
    }
    return 0;
}
