// The browser's save: a preference store whose entries live in the page's IndexedDB
// database, one record a key, read by the page before the game starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SaveFailureReport.h"

namespace engine {

class IndexedDbPreferenceStore final : public PreferenceStore {
  public:
    /// The records the page read, as ReadBrowserRecords takes them; throws
    /// PreferenceTransferError for records too large to load.
    explicit IndexedDbPreferenceStore(std::string_view records);

    /// Hands the changes since the last flush to the page, which writes them in one
    /// transaction. When the page reports that an earlier transaction failed, every entry is
    /// written again instead, so nothing stays lost; until one such write is stored, saving
    /// fails, logged through a SaveFailureReport (once, then a summary at most once a minute).
    void Flush() override;
    bool SavingFails() const override { return report.Failing(); }

  private:
    /// Why a write failed since the last flush, as the page says; nothing when none did.
    static std::optional<std::string> PageWriteFailure();

    SaveFailureReport report{"the browser's IndexedDB"};
    /// Set by a failed write: the next flush writes every entry.
    bool rewriteDue = false;
    /// The page's number of the latest batch that wrote every entry after a failure.
    int rewriteBatch = 0;
};

}  // namespace engine
