// A preference store that keeps nothing beyond the process.
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

void MemoryPreferenceStore::Flush() {
    ChangesWritten({});
}

}  // namespace engine
