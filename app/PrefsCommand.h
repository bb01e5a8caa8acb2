// `danceclub prefs export|import|reset`: backing up, restoring and resetting the saved game.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "engine/prefs/PreferenceStore.h"

namespace danceclub {

/// The store named by --prefs (empty: the player's default one). Throws PreferenceStoreError.
std::unique_ptr<engine::PreferenceStore> OpenStoreOption(const std::string& prefsOption);

/// Runs the prefs subcommand of `options`; export writes its JSON to `out`. Returns the exit
/// status; a store or backup that cannot be used is one error line and kExitUsage.
int RunPrefsCommand(const Options& options, std::ostream& out);

}  // namespace danceclub
