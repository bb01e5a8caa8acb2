// Save backups: a store's entries as JSON text and back, and starting over.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

/// A backup that cannot be exported or imported; the message says which entry and why.
class PreferenceTransferError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// All entries as a JSON object sorted by key, each `{"int": 1}`, `{"float": 2.5}` or
/// `{"string": "x"}`. Floats are written so they read back bit for bit. A float that is
/// not finite reads as a default anyway, so it is left out, with a warning. Text that is
/// not UTF-8 is written as `{"hex": "..."}` of its bytes: a string as its value, a key as
/// the entry's member "key" (the entry's name then shows the key with `\xNN` bytes).
std::string ExportPreferences(const PreferenceStore& store);

/// Makes the store equal to the backup in `jsonText`: a restore, not a merge. The whole
/// text is checked before anything changes, so a bad backup leaves the store as it was
/// and throws PreferenceTransferError naming the first bad entry (or the parse position).
/// Flushes once applied.
void ImportPreferences(PreferenceStore& store, std::string_view jsonText);

/// Deletes every entry and flushes.
void ResetPreferences(PreferenceStore& store);

}  // namespace engine
