// The checked writer of output files: what each kind of name gets, and that a failed
// write leaves the old file and no temporary one.
#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/OutputFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

using engine::OutputFileError;
using engine::WriteOutputFile;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    // On a FIFO, opening waits for a writer and reading goes on until the writer closes its end. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The names in the folder, to see that no temporary file stayed behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the error text, or an empty string when the write succeeds. Exceptions of other types
// pass through and fail the test.
std::string FailureOf(const fs::path& path, std::string_view bytes) {
    try {
        WriteOutputFile(path, bytes, "the test file");
    } catch (const OutputFileError& error) {
        return error.what();
    }
    return "";
}

class OutputFileTest : public ::testing::Test {
  protected:
    test_support::ScratchFolder folder{"danceclub-output"};
};

TEST_F(OutputFileTest, ReplacesARegularFileWholeWithTheModeOfANewFile) {
    const fs::path file = folder / "out.json";
    WriteOutputFile(file, "old", "the test file");
    WriteOutputFile(file, "new contents", "the test file");
    EXPECT_EQ(ReadAll(file), "new contents");
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"out.json"});
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the file must have mode 0644; a temporary file made with mkstemp would have 0600
    // unless its mode were changed.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(OutputFileTest, FollowsLinksToTheirTargetsAndKeepsTheLinks) {
    const fs::path target = folder / "target.png";
    WriteOutputFile(target, "old", "the test file");
    // A relative target counts from the folder of the link, not from the working directory. The
    // chain needs two steps to reach the file, and the dangling link points to a name that does
    // not exist yet.
    fs::create_symlink("target.png", folder / "link.png");
    fs::create_symlink(folder / "link.png", folder / "chain.png");
    fs::create_symlink("later.png", folder / "dangling.png");

    WriteOutputFile(folder / "chain.png", "through two links", "the test file");
    WriteOutputFile(folder / "dangling.png", "made at the target", "the test file");

    // Renaming a finished file onto the link's own name would put a regular file in its place;
    // is_symlink looks at the name itself and would show that.
    EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
    EXPECT_TRUE(fs::is_symlink(folder / "chain.png"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.png"));
    EXPECT_EQ(ReadAll(target), "through two links");
    EXPECT_EQ(ReadAll(folder / "later.png"), "made at the target");
}

TEST_F(OutputFileTest, WritesIntoAFifoInsteadOfReplacingIt) {
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing normally blocks until someone opens it for reading, so the reader
    // needs its own thread. The join comes before the comparison because that thread fills the
    // string.
    std::thread reader([&] { received = ReadAll(fifo); });
    WriteOutputFile(fifo, "through the pipe", "the test file");
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"pipe"});
}

TEST_F(OutputFileTest, NamesTheFileAndTheReasonWhenItCannotWrite) {
    struct Case {
        fs::path path;
        std::string reason;
    };
    // Three different failures: /dev/full opens but refuses every write, the second path has no
    // parent folder, and the third is itself a folder.
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {folder / "missing" / "out.json", "No such file or directory"},
        {folder.Root(), "Is a directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FailureOf(c.path, "bytes"),
                  "cannot write the test file " + c.path.string() + ": " + c.reason);
    }
    // The device must still be a device, not a regular file renamed over it.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(Names(folder.Root()).empty());
}

TEST_F(OutputFileTest, AWriteCutShortKeepsTheOldFileAndLeavesNoTemporaryOne) {
    const fs::path file = folder / "shot.png";
    WriteOutputFile(file, "the old picture", "the test file");
    // The child's files may grow to 1 KB only, as on a disk that fills up mid-write.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error that the writer can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Of the 4096 bytes, 1024 fit before the limit stops the rest. The child reports through
        // its exit status: 0 only if the error text gives the expected reason.
        const std::string failure = FailureOf(file, std::string(4096, 'x'));
        ::_exit(failure.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal fails here, before its exit status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write was reported";
    EXPECT_EQ(ReadAll(file), "the old picture");
    EXPECT_EQ(Names(folder.Root()), std::vector<std::string>{"shot.png"});
}

}  // namespace
