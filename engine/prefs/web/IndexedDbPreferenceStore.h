// The browser's save: a preference store whose entries live in the page's IndexedDB
// database, one record a key, read by the page before the game starts.
#pragma once

#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class IndexedDbPreferenceStore final : public PreferenceStore {
  public:
    /// The records the page read, as a JSON object of `{"key": {"int": 1}}`, `{"float": 2.5}`
    /// or `{"string": "x"}` (the form of an export); a record of another form is left out
    /// with a warning naming its key, and text that is no object loads nothing.
    explicit IndexedDbPreferenceStore(std::string_view records);

    /// Hands the changes since the last flush to the page, which writes them in one
    /// transaction. When the page reports that an earlier transaction failed, every entry
    /// is written again instead, so nothing stays lost.
    void Flush() override;
};

}  // namespace engine
