// The save as the browser keeps it: the records the page hands the game when it starts,
// the batches the game hands the page to write, and the checks on an import's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

/// The most bytes of save text the browser takes: an import's text, and the records the
/// page hands the game when it starts. The page holds both to it before passing them in.
constexpr std::size_t kBrowserSaveBytes = 1024 * 1024;

/// `bytes` as a player reads a size: "1.8 MB" (of 1,048,576 bytes each).
std::string ShownMegabytes(std::size_t bytes);

/// The entries of the records the page read, a JSON object of `{"key": {"int": 1}}`,
/// `{"float": 2.5}` or `{"string": "x"}` (the form of an export). A record of another form
/// is left out with a warning naming its key, and text that is no object gives none, with a
/// warning. Records longer than kBrowserSaveBytes throw PreferenceTransferError.
std::vector<PreferenceEntry> ReadBrowserRecords(std::string_view records);

/// One write of the page's records, which the page applies in one transaction: emptied
/// first when `clear`, then the puts and the deletions.
class BrowserBatch {
  public:
    explicit BrowserBatch(bool clear) : clear(clear) {}

    void Put(std::string key, PrefValue value);
    void Delete(std::string key);

    /// `{"clear": bool, "put": [[key, kind, value]], "delete": [key]}`. Floats travel as
    /// the doubles they convert to, so they read back bit for bit; text that is not UTF-8
    /// has its bad bytes replaced, rather than losing the whole batch.
    std::string Text() const;

  private:
    bool clear;
    std::vector<PreferenceEntry> puts;
    std::vector<std::string> deletions;
};

/// The batch that makes the page's records equal to the backup `jsonText` (an export),
/// checked as ImportPreferences checks it. Throws PreferenceTransferError for a bad backup
/// or a text longer than kBrowserSaveBytes.
std::string BrowserImportBatch(std::string_view jsonText);

}  // namespace engine
