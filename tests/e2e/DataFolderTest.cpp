// Where a run without --data finds the data: beside the program, then where an install
// puts it from the program's own folder, and the one line when neither is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sdl/DataFolder.h"
#include "engine/data/DataError.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, BesideTheProgramFirstThenTheInstalledShareFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> folders;
        std::vector<std::string> files;
        std::string found;
    };
    const std::vector<Case> cases = {
        {"the build tree", {"bin/data"}, {}, "bin/data"},
        {"an install", {"share/danceclub"}, {}, "share/danceclub"},
        {"both", {"bin/data", "share/danceclub"}, {}, "bin/data"},
        {"a file named data beside it", {"share/danceclub"}, {"bin/data"}, "share/danceclub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::ScratchFolder root("data-folder-test");
        fs::create_directories(root / "bin");
        for (const std::string& folder : c.folders) {
            fs::create_directories(root / folder);
        }
        for (const std::string& file : c.files) {
            std::ofstream(root / file) << "not a folder";
        }
        EXPECT_EQ(danceclub::FindDataFolder(root / "bin" / "danceclub"), root / c.found);
    }
}

TEST(DataFolderTest, NeitherPlaceIsRefusedInOneLineNamingBoth) {
    const test_support::ScratchFolder root("data-folder-test");
    fs::create_directories(root / "bin");
    try {
        danceclub::FindDataFolder(root / "bin" / "danceclub");
        ADD_FAILURE() << "a data folder was found where there is none";
    } catch (const engine::DataError& error) {
        const std::string line = error.what();
        EXPECT_EQ(line, "no data folder: looked in " + (root / "bin" / "data").string() + " and " +
                            (root / "share" / "danceclub").string() + " (--data names one)");
    }
}

TEST(DataFolderTest, TheRunningTestFindsTheBuildTreesData) {
    // The test programs live in the build tree's tests/ folder, one below the program.
    const fs::path program =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "danceclub";
    EXPECT_TRUE(fs::equivalent(danceclub::FindDataFolder(program), DANCECLUB_SOURCE_DATA_DIR));
}

}  // namespace
