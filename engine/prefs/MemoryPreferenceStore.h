// A preference store that keeps nothing beyond the process: for tests and ":memory:".
#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
  public:
    MemoryPreferenceStore() = default;

    /// There is nowhere to write to; only settles the pending changes.
    void Flush() override;
};

}  // namespace engine
