// The prefs subcommands over the engine's preference transfer functions.
#include "app/PrefsCommand.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/prefs/OpenPreferenceStore.h"
#include "engine/prefs/PreferenceTransfer.h"

namespace danceclub {
namespace {

/// The backup's text; a file that cannot be read fails like bad text does.
std::string ReadBackup(const std::filesystem::path& file) {
    // Binary mode hands the bytes on unchanged, with no conversion of line endings.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    // An empty file gets past this test: inserting no characters marks only the output stream as
    // failed. Its empty text is left for the import to judge.
    if (!in || in.bad()) {
        throw engine::PreferenceTransferError(file.string() + ": cannot read the backup");
    }
    return text.str();
}

void Import(const std::filesystem::path& file, const std::string& prefsOption) {
    // Read first, so that a missing backup does not even create a store.
    const std::string backup = ReadBackup(file);
    // Opened outside the try block, so a store error reaches RunPrefsCommand without the backup's
    // name in front of it.
    const std::unique_ptr<engine::PreferenceStore> store = OpenStoreOption(prefsOption);
    try {
        engine::ImportPreferences(*store, backup);
    } catch (const engine::PreferenceTransferError& error) {
        // Thrown again as the same type with the file's name in front, so RunPrefsCommand handles
        // it just like a backup that cannot be read.
        throw engine::PreferenceTransferError(file.string() + ": " + error.what());
    }
}

}  // namespace

std::unique_ptr<engine::PreferenceStore> OpenStoreOption(const std::string& prefsOption) {
    return engine::OpenPreferenceStore(
        prefsOption.empty() ? engine::DefaultPreferencePath().string() : prefsOption);
}

int RunPrefsCommand(const Options& options, std::ostream& out) {
    try {
        switch (options.command) {
            case Command::PrefsExport:
                // The temporary store lives until the end of the whole statement, so it is still
                // open while the export is made and written.
                out << engine::ExportPreferences(*OpenStoreOption(options.prefs));
                break;
            case Command::PrefsImport:
                Import(options.importFile, options.prefs);
                break;
            case Command::PrefsReset:
                engine::ResetPreferences(*OpenStoreOption(options.prefs));
                break;
            case Command::Play:
                // Neither handler below catches a logic_error, so this misuse leaves the function
                // as an exception and not as an exit status.
                throw std::logic_error("RunPrefsCommand without a prefs subcommand");
        }
    } catch (const engine::PreferenceStoreError& error) {
        engine::Log::Error(error.what());
        return kExitUsage;
    } catch (const engine::PreferenceTransferError& error) {
        engine::Log::Error(error.what());
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace danceclub
