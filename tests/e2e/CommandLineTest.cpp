// The command line: help, version, and usage errors that stop before anything is touched.
#include <gmock/gmock.h>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// Runs the program with a given command line and checks its exit status and what it prints: 0 with
// text on the standard output for a question it answers, 2 with a line on the error output for a
// command line it refuses. The refusals are rows of one table that share a single test body, so a
// new one needs just a row. Each row is added to arguments that name a store and a dump file,
// which must not exist afterwards.
class CommandLineTest : public DanceclubTest {};

TEST_F(CommandLineTest, VersionPrintsTheProgramVersion) {
    const Outcome outcome = Run({"--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string("danceclub ") + DANCECLUB_VERSION + "\n");
}

TEST_F(CommandLineTest, HelpListsEveryOptionAndTheSubcommand) {
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* option :
         {"--headless", "--realtime", "--seconds", "--frames", "--fps", "--seed", "--prefs",
          "--data", "--script", "--strict", "--dump-state", "--screenshot", "--version", "prefs"}) {
        EXPECT_THAT(outcome.out, HasSubstr(option));
    }
}

// One refused command line and the text its error must contain, which is either the option or the
// bad value: "--frames -1" has to name "-1".
struct UsageCase {
    std::vector<std::string> arguments;
    std::string named;
};

// WithParamInterface adds the parameter alone, because DanceclubTest already brings the test base
// class, which TestWithParam would bring a second time.
class UsageErrorTest : public DanceclubTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrorTest, ExitsTwoWithOneLineAndTouchesNothing) {
    // These valid options come first, so a program that acted on them before reading the rest
    // would leave a file behind and fail the checks below.
    std::vector<std::string> arguments{"--headless", "--prefs", Store(), "--dump-state",
                                       Path("dump.json").string()};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2);
    ASSERT_EQ(outcome.ErrorLines().size(), 1u) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(GetParam().named));
    EXPECT_THAT(outcome.err, HasSubstr("--help"));
    EXPECT_FALSE(std::filesystem::exists(Store()));
    EXPECT_FALSE(std::filesystem::exists(Path("dump.json")));
}

// Several rows sit just past a limit: 4294967296 is 2^32, one more than 32 unsigned bits hold, and
// 18446744073709551616 is 2^64. Others are forms that common number parsers accept, such as a plus
// sign, a leading blank, hexadecimal or an exponent.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrorTest,
    ::testing::Values(
        UsageCase{{"--bogus"}, "--bogus"}, UsageCase{{"stray"}, "stray"},
        UsageCase{{"--frames", "abc"}, "--frames"}, UsageCase{{"--frames", "-1"}, "-1"},
        UsageCase{{"--frames", "2.5"}, "2.5"}, UsageCase{{"--frames"}, "--frames"},
        UsageCase{{"--seconds", "nan"}, "nan"}, UsageCase{{"--seconds", "-3"}, "-3"},
        UsageCase{{"--fps", "0"}, "--fps"}, UsageCase{{"--fps", "1001"}, "--fps"},
        UsageCase{{"--seed", "-5"}, "-5"}, UsageCase{{"--seed", "4294967296"}, "--seed"},
        UsageCase{{"prefs"}, "prefs"}, UsageCase{{"prefs", "import"}, "FILE"},
        UsageCase{{"prefs", "bogus"}, "bogus"},
        // Plain decimal only, within range.
        UsageCase{{"--fps", "0x10"}, "0x10"}, UsageCase{{"--fps", "+5"}, "+5"},
        UsageCase{{"--frames", " 5"}, "--frames"},
        UsageCase{{"--frames", "18446744073709551616"}, "18446744073709551616"},
        UsageCase{{"--seed", "0x10"}, "0x10"}, UsageCase{{"--seconds", "0x10"}, "0x10"},
        UsageCase{{"--seconds", "+5"}, "+5"}, UsageCase{{"--seconds", "1e3"}, "1e3"},
        UsageCase{{"--seconds", "1" + std::string(20, '0')}, "--seconds"},
        UsageCase{{"--now", "99999999999999999999"}, "99999999999999999999"},
        UsageCase{{"--now", "253402300800"}, "253402300800"}, UsageCase{{"--now", "-1"}, "-1"}));

}  // namespace
}  // namespace e2e
