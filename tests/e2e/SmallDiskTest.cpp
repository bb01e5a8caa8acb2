// The game on a real 1 MB disk (a tmpfs mounted in a user and mount namespace of its own):
// nearly full, a long run saves everything; full, the run goes on, says so in one line,
// shows the notice and exits with status 1. Skipped where such a mount is not allowed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

/// Arguments: the mount point, the game, the folder for results, the play script.
constexpr const char* diskScript = R"(set -u
disk=$1; game=$2; out=$3; script=$4
mount -t tmpfs -o size=1m tmpfs "$disk" || exit 77
run() {
    name=$1; shift
    "$game" --headless --analytics none --prefs "$disk/prefs.sqlite3" --script "$script" \
        --dump-state "$out/$name.json" "$@" 2> "$out/$name.err"
    echo $? > "$out/$name.status"
}
run first --frames 30
# 416 KB left: far less than the 4 MB the log would take if it were left to grow.
dd if=/dev/zero of="$disk/filler" bs=1k count=600 2>/dev/null
run nearlyFull --frames 40000
"$game" prefs export --prefs "$disk/prefs.sqlite3" > "$out/nearlyFull.export"
# Full, but for the 32 KB the shared-memory index takes when the store opens.
dd if=/dev/zero of="$disk/reserve" bs=32k count=1 2>/dev/null
dd if=/dev/zero of="$disk/more" bs=4k 2>/dev/null
rm "$disk/reserve"
run full --frames 3000
"$game" prefs export --prefs "$disk/prefs.sqlite3" > "$out/full.export"
)";

class SmallDiskTest : public DanceclubTest {
  protected:
    /// The exit status of a shell running `command`.
    static int Shell(const std::string& command) {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int Status(const std::string& name) const {
        return std::stoi(ReadText(Path(name + ".status")));
    }
};

TEST_F(SmallDiskTest, SavingKeepsGoingOnANearlyFullDiskAndAFullOneIsReportedOnce) {
    if (Shell("unshare --user --map-root-user --mount true 2>/dev/null") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs: this machine allows no user and mount "
                        "namespaces to an unprivileged test";
    }
    std::filesystem::create_directories(Path("disk"));
    WriteText(Path("disk.sh"), diskScript);
    WriteText(Path("tap.script"), "wait 2\ntap\n");
    const std::filesystem::path game =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "danceclub";
    const int status =
        Shell("unshare --user --map-root-user --mount sh " + Path("disk.sh").string() + " " +
              Path("disk").string() + " " + game.string() + " " + Path("").string() + " " +
              Path("tap.script").string());
    if (status == 77) {
        GTEST_SKIP() << "cannot mount a small tmpfs in a namespace here";
    }
    ASSERT_EQ(status, 0);

    ASSERT_EQ(Status("nearlyFull"), 0) << ReadText(Path("nearlyFull.err"));
    const json nearlyFull = ReadJson(Path("nearlyFull.json"));
    EXPECT_EQ(nearlyFull["log"]["error"], 0) << ReadText(Path("nearlyFull.err"));
    EXPECT_FALSE(nearlyFull["saveNotice"]["shown"]);
    const json saved = ReadJson(Path("nearlyFull.export"));
    EXPECT_GT(nearlyFull["money"][0]["stored"].get<double>(), 500.0);
    // The quit credits what was on its way to the display at the dump.
    EXPECT_EQ(saved["Currency0"]["float"].get<double>(),
              nearlyFull["money"][0]["stored"].get<double>() +
                  nearlyFull["money"][0]["promised"].get<double>());

    // Full: the game plays on with what it has in memory and the player is told.
    EXPECT_EQ(Status("full"), 1);
    const json full = ReadJson(Path("full.json"));
    const std::string errors = ReadText(Path("full.err"));
    EXPECT_EQ(full["log"]["error"], 1) << errors;
    EXPECT_NE(errors.find("database or disk is full"), std::string::npos) << errors;
    EXPECT_TRUE(full["saveNotice"]["savingFails"]);
    EXPECT_TRUE(full["saveNotice"]["shown"]);
    EXPECT_EQ(full["saveNotice"]["text"], "Progress cannot be saved right now");
    EXPECT_GT(full["money"][0]["stored"].get<double>(), saved["Currency0"]["float"].get<double>());
    // What the long run saved is still there, whole.
    EXPECT_EQ(ReadJson(Path("full.export")), saved);
}

}  // namespace
}  // namespace e2e
