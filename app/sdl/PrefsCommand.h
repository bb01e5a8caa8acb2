// `danceclub prefs export|import|reset|restore-backup`: backing up, restoring and resetting
// the saved game, and the rolling backup of the store.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/sdl/Options.h"
#include "engine/prefs/PreferenceStore.h"

namespace danceclub {

/// The file of the store named by --prefs (empty: the player's default one); nothing for
/// ":memory:".
std::optional<std::filesystem::path> StorePathOption(const std::string& prefsOption);

/// The store named by --prefs. Throws PreferenceStoreError; a refusal of an unusable file
/// names the backup when there is one.
std::unique_ptr<engine::PreferenceStore> OpenStoreOption(const std::string& prefsOption);

/// Makes the rolling backup of the store named by --prefs (none for ":memory:"); a backup
/// that cannot be made is a warning.
void BackUpStore(const std::string& prefsOption);

/// Runs the prefs subcommand of `options`; export writes its JSON to `out`. Returns the exit
/// status; a store or backup that cannot be used is one error line and kExitUsage, a store a
/// game has open kExitStoreInUse, an import or reset that could not be written kExitFailed.
int RunPrefsCommand(const Options& options, std::ostream& out);

}  // namespace danceclub
