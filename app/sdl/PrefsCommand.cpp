// The prefs subcommands over the engine's preference transfer functions.
#include "app/sdl/PrefsCommand.h"

#include <fstream>
#include <sstream>

#include "app/sdl/RefusedRun.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceTransfer.h"
#include "engine/prefs/sqlite/OpenPreferenceStore.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"
#include "engine/prefs/sqlite/StoreBackup.h"

namespace danceclub {
namespace {

/// The backup's text; a file that cannot be read fails like bad text does.
std::string ReadBackup(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        throw engine::PreferenceTransferError(file.string() + ": cannot read the backup");
    }
    return text.str();
}

/// Writes what the command changed; kExitFailed when it could not be (a full disk), the
/// reason being in the log already.
int Written(engine::PreferenceStore& store) {
    store.Flush();
    return store.SavingFails() ? kExitFailed : kExitOk;
}

int Import(const std::filesystem::path& file, const std::string& prefsOption) {
    // Read first, so that a missing backup does not even create a store.
    const std::string backup = ReadBackup(file);
    const std::unique_ptr<engine::PreferenceStore> store = OpenStoreOption(prefsOption);
    try {
        engine::ImportPreferences(*store, backup);
    } catch (const engine::PreferenceTransferError& error) {
        throw engine::PreferenceTransferError(file.string() + ": " + error.what());
    }
    return Written(*store);
}

int Reset(const std::string& prefsOption) {
    const std::unique_ptr<engine::PreferenceStore> store = OpenStoreOption(prefsOption);
    engine::ResetPreferences(*store);
    return Written(*store);
}

void PutBackBackup(const std::string& prefsOption) {
    const std::optional<std::filesystem::path> store = StorePathOption(prefsOption);
    if (!store) {
        throw engine::StoreBackupError("a store in memory has no backup");
    }
    const engine::RestoredBackup restored = engine::RestoreBackup(*store);
    engine::Log::Info(
        "prefs: put back \"" + restored.backup.string() + "\" as \"" + store->string() + "\"" +
        (restored.setAside
             ? "; the store it replaces is now \"" + restored.setAside->string() + "\""
             : std::string()));
}

}  // namespace

std::optional<std::filesystem::path> StorePathOption(const std::string& prefsOption) {
    if (prefsOption == ":memory:") {
        return std::nullopt;
    }
    return prefsOption.empty() ? engine::DefaultPreferencePath()
                               : std::filesystem::path(prefsOption);
}

std::unique_ptr<engine::PreferenceStore> OpenStoreOption(const std::string& prefsOption) {
    const std::optional<std::filesystem::path> store = StorePathOption(prefsOption);
    try {
        return engine::OpenPreferenceStore(store ? store->string() : prefsOption);
    } catch (const engine::UnusableStoreError& error) {
        const std::optional<std::filesystem::path> backup =
            store ? engine::ExistingBackup(*store) : std::nullopt;
        if (!backup) {
            throw;
        }
        throw engine::UnusableStoreError(std::string(error.what()) + "; a backup is at \"" +
                                         backup->string() +
                                         "\" (danceclub prefs restore-backup puts it back)");
    }
}

void BackUpStore(const std::string& prefsOption) {
    const std::optional<std::filesystem::path> store = StorePathOption(prefsOption);
    if (!store) {
        return;
    }
    try {
        engine::WriteRollingBackup(*store);
    } catch (const engine::StoreBackupError& error) {
        engine::Log::Warning("preferences: no backup made of \"" + store->string() +
                             "\": " + error.what());
    }
}

int RunPrefsCommand(const Options& options, std::ostream& out) {
    try {
        switch (options.command) {
            case Command::PrefsExport:
                out << engine::ExportPreferences(*OpenStoreOption(options.prefs));
                break;
            case Command::PrefsImport:
                return Import(options.importFile, options.prefs);
            case Command::PrefsReset:
                return Reset(options.prefs);
            case Command::PrefsRestoreBackup:
                PutBackBackup(options.prefs);
                break;
            case Command::Play:
                throw std::logic_error("RunPrefsCommand without a prefs subcommand");
        }
    } catch (const engine::PreferenceStoreError& error) {
        return RefuseRun(error);
    } catch (const engine::PreferenceTransferError& error) {
        return RefuseRun(error);
    } catch (const engine::BackupStoreInUseError& error) {
        return RefuseRun(error);
    } catch (const engine::StoreBackupError& error) {
        engine::Log::Error("prefs restore-backup: " + std::string(error.what()));
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace danceclub
