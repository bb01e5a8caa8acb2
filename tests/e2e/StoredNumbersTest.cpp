// Stored numbers the game indexes, divides or prices with, read back from a saved game
// that holds nonsense: each is read into its range with one warning naming its key, and
// the game plays on (the sanitizer build traps any overflow or division by zero).
#include <gmock/gmock.h>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

struct StoredCase {
    std::string name;
    std::string backup;
    std::string key;
    /// Where the dump shows the value read, and what it shows.
    json::json_pointer shown;
    json expected;
};

class StoredNumbersTest : public DanceclubTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredNumbersTest, AreReadIntoTheirRangeWithOneWarningNamingTheKey) {
    const StoredCase& c = GetParam();
    WriteText(Path("backup.json"), c.backup);
    ASSERT_EQ(Run({"prefs", "import", Path("backup.json").string(), "--prefs", Store()}).status, 0);
    const std::filesystem::path dump = Path("dump.json");
    const Outcome outcome =
        Run({"--headless", "--frames", "120", "--prefs", Store(), "--dump-state", dump.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.err, Not(HasSubstr("error: "))) << outcome.err;
    const std::string warning = "warning: \"" + c.key + "\" holds ";
    EXPECT_THAT(outcome.err, HasSubstr(warning));
    EXPECT_EQ(outcome.err.find(warning), outcome.err.rfind(warning)) << "one warning";
    EXPECT_EQ(ReadJson(dump).at(c.shown), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredNumbersTest,
    ::testing::Values(StoredCase{"AreaLevelAtTheTopOfInt", R"({"Arealvl": {"int": 2147483647}})",
                                 "Arealvl", json::json_pointer("/area/level"), 4},
                      StoredCase{"NegativeAreaLevel", R"({"Arealvl": {"int": -7}})", "Arealvl",
                                 json::json_pointer("/area/level"), 0},
                      StoredCase{"NegativePrice", R"({"BuyDancerPrice": {"float": -1e30}})",
                                 "BuyDancerPrice",
                                 json::json_pointer("/buttons/BuyDancerButton/price"), "$10"},
                      StoredCase{"NegativeBalance", R"({"Currency0": {"float": -250}})",
                                 "Currency0", json::json_pointer("/money/0/stored"), 0.0}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
