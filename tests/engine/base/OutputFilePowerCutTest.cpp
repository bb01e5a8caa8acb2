// A power cut at any moment of writing an output file leaves its name holding the old file
// or the whole new one. The test records the writer's syncs and renames (the calls are
// wrapped for this program) and plays a cut after each of them, against a disk that keeps
// only what was synced: a file's bytes once the file was synced, a rename once its folder was.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/OutputFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct FileEvent {
    bool rename = false;
    /// The synced file, or the renamed one and its new name.
    std::string path;
    std::string to;
};

std::vector<FileEvent>* recording = nullptr;

std::string PathOf(int descriptor) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

extern "C" int fsync(int descriptor) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (recording) {
        recording->push_back({false, PathOf(descriptor), {}});
    }
    return real(descriptor);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    if (recording) {
        recording->push_back({true, fs::absolute(from).string(), fs::absolute(to).string()});
    }
    return real(from, to);
}

namespace {

/// What the disk may show at `target` after a cut once `events` have happened.
std::set<std::string> Survivors(const std::vector<FileEvent>& events, const std::string& target,
                                const std::string& before, const std::string& after) {
    std::size_t renamed = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].rename && events[i].to == target) {
            renamed = i;
        }
    }
    if (renamed == events.size()) {
        return {before};
    }
    bool bytesSynced = false;
    bool nameSynced = false;
    const std::string folder = fs::path(target).parent_path().string();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (!events[i].rename && i < renamed && events[i].path == events[renamed].path) {
            bytesSynced = true;
        }
        if (!events[i].rename && i > renamed && events[i].path == folder) {
            nameSynced = true;
        }
    }
    std::set<std::string> shown{after};
    if (!bytesSynced) {
        // Renamed before its bytes reached the disk: the new name may hold nothing.
        shown.insert(std::string());
    }
    if (!nameSynced) {
        shown.insert(before);
    }
    return shown;
}

TEST(OutputFilePowerCutTest, EveryCutLeavesTheOldFileOrTheWholeNewOne) {
    const test_support::ScratchFolder folder("output-cut");
    const fs::path target = fs::canonical(folder.Root()) / "dump.json";
    const std::string before = "{\"old\": true}";
    const std::string after(50000, 'n');
    std::ofstream(target) << before;

    std::vector<FileEvent> events;
    recording = &events;
    engine::WriteOutputFile(target, after, "the state dump");
    recording = nullptr;

    ASSERT_FALSE(events.empty());
    for (std::size_t cut = 0; cut <= events.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(events.size()));
        const std::vector<FileEvent> done(events.begin(), events.begin() + cut);
        for (const std::string& shown : Survivors(done, target.string(), before, after)) {
            EXPECT_TRUE(shown == before || shown == after)
                << "the name may hold " << shown.size() << " bytes";
        }
    }
    EXPECT_EQ(Survivors(events, target.string(), before, after), std::set<std::string>{after})
        << "once written, the new file is on the disk for sure";
}

}  // namespace
