// The page numbers the batches it is given in order and stores them in that order, so the
// game knows a batch is stored once the page's count of stored batches reaches it.
#include "engine/prefs/web/IndexedDbPreferenceStore.h"

#include <array>

#include <emscripten/emscripten.h>

#include "engine/prefs/BrowserRecords.h"
#include "engine/prefs/SaveClock.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, web_store_write, (const char* batch), {
    return Module.danceclubStore.write(JSON.parse(UTF8ToString(batch)));
});

// Returns 0 and leaves `reason` untouched when the page has no failure to give; otherwise
// stringToUTF8 writes at most `size` bytes including the terminating zero, so a longer message is
// cut short rather than overrunning the caller's buffer.
EM_JS(int, web_store_take_failure, (char* reason, int size), {
    const failure = Module.danceclubStore.takeFailure();
    if (failure === null) {
        return 0;
    }
    stringToUTF8(failure, reason, size);
    return 1;
});

EM_JS(int, web_store_stored, (), {
    return Module.danceclubStore.stored();
});
// clang-format on

}  // namespace

IndexedDbPreferenceStore::IndexedDbPreferenceStore(std::string_view records) {
    for (auto& [key, value] : ReadBrowserRecords(records)) {
        Load(std::move(key), std::move(value));
    }
}

std::optional<std::string> IndexedDbPreferenceStore::PageWriteFailure() {
    std::array<char, 256> reason{};
    if (web_store_take_failure(reason.data(), static_cast<int>(reason.size())) == 0) {
        return std::nullopt;
    }
    return std::string(reason.data());
}

void IndexedDbPreferenceStore::Flush() {
    if (std::optional<std::string> failure = PageWriteFailure()) {
        report.Failed(*failure, SteadySeconds());
        rewriteDue = true;
    } else if (report.Failing() && !rewriteDue && web_store_stored() >= rewriteBatch) {
        report.Saved();
    }
    if (!rewriteDue && !HasChanges()) {
        return;
    }
    // A rewrite needs the flag too: Entries() lists only the keys that exist now, so it cannot
    // name a key whose deletion was lost with the failed batch.
    BrowserBatch batch(rewriteDue || ClearPending());
    if (rewriteDue) {
        for (auto& [key, value] : Entries()) {
            batch.Put(std::move(key), std::move(value));
        }
    } else {
        for (std::size_t i = 0; i < ChangeCount(); ++i) {
            const Change change = ChangeAt(i);
            if (change.value) {
                batch.Put(change.key, *change.value);
            } else {
                batch.Delete(change.key);
            }
        }
    }
    // The page parses its own copy of the text during this call, so the batch may go away
    // afterwards.
    const int number = web_store_write(batch.Text().c_str());
    if (rewriteDue) {
        rewriteBatch = number;
        rewriteDue = false;
    }
    // The changes are dropped once handed over, before they are stored. If their transaction fails
    // later, the rewrite takes the values from Entries() instead.
    ChangesWritten({});
}

}  // namespace engine
